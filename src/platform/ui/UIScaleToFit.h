#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

// Shrinks its object (usually a screen laid out for one shape of screen) so that content of
// `designSize` UI units, centred on the object, fits the part of the screen that nothing covers
// (UIRoot::FreeArea): on a screen narrower or lower than the design it scales x and y down by
// the same factor; on a larger one it keeps the scale the object had when it first ran (what
// its opener set). z is kept. It also moves the object by as much as the middle of the free part
// lies off the middle of the screen, so a banner along the bottom lifts the screen clear of it;
// where the object stood otherwise (what its opener or a later move set) is kept under that.
class UIScaleToFit : public SteppedBehaviour {
  public:
    Vector2 designSize{1280.0f, 720.0f};

    // The factor for the present screen: at most 1.
    float FitFactor() const;
    // Applies the scale and the lift now.
    void Fit();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool haveBase_ = false;
    Vector3 base_ = Vector3::one();
    Vector2 basePosition_;  // world x and y without the lift
    Vector2 placed_;        // world x and y as last set
};
