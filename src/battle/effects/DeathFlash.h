#pragma once
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UISprite;

// Pulses the full-screen warning overlay while the player tank's health is low: in run, with
// health above 0 and below 20, the overlay's alpha rises from 0 to 1 and back every 2/3 s of
// game time; otherwise in run, and in GameOver, it is 0. In every other state it keeps its
// last value, so a pause freezes the pulse.
class DeathFlash : public SteppedBehaviour {
  public:
    Ref<UISprite> deadthSprite;  // the overlay's sprite, set on the template

  protected:
    void Update() override;
};
