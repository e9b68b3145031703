#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

// Shrinks its object (usually a screen laid out for one shape of screen) so that content of
// `designSize` UI units, centred on the object, fits the screen: on a screen narrower or lower
// than the design it scales x and y down by the same factor; on a larger one it keeps the
// scale the object had when it first ran (what its opener set). z is kept.
class UIScaleToFit : public SteppedBehaviour {
  public:
    Vector2 designSize{1280.0f, 720.0f};

    // The factor for the present screen: at most 1.
    float FitFactor() const;
    // Applies the scale now.
    void Fit();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool haveBase_ = false;
    Vector3 base_ = Vector3::one();
};
