#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// A self-hiding message: each time its object is enabled it stays up for `desTime` seconds of
// game time, then deactivates its own object.
class Prompt : public SteppedBehaviour {
  public:
    // How long the panel stays up after each enabling, in seconds of game time.
    float desTime = 0.0f;
    // The game time after which the panel deactivates itself.
    float hideTime = 0.0f;

  protected:
    void OnEnable() override;
    void Update() override;
};
