#pragma once
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UILabel;

// Asks for 60 frames a second when created; shows nothing. `gui` is a text element set on the
// template, removed when the component is disabled. `updateInterval`, `lastInterval` and
// `frames` are kept but change nothing.
class ShowFps : public SteppedBehaviour {
  public:
    Ref<UILabel> gui;
    float updateInterval = 1.0f;
    double lastInterval = 0.0;
    int frames = 0;

    // Does nothing.
    void Main() {}

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
};
