#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// Makes the widget on its object a backdrop that covers the whole screen exactly, whatever the
// screen's shape and the scale of the objects above it: it centres the widget on the screen
// (its z stays) and gives it the screen's size. It does so when it is enabled, when it first
// runs and in every frame, so it follows a change of the screen's size. A backdrop lies under
// whatever covers the screen's edges (a banner) by design. Needs a UI root with a camera.
class UIFillScreen : public SteppedBehaviour {
  public:
    // Sizes and places the widget now.
    void Fill();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
