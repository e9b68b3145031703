#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// Debris that goes back to its pool 3 s of game time after it was taken out.
class Fragment : public SteppedBehaviour {
  public:
    Fragment();
    // Hands the debris back to its pool (the delayed call by name).
    void DestroyThis();

  protected:
    // Every activation: schedules DestroyThis 3 s later (replacing any call still pending).
    void OnEnable() override;
};
