#pragma once
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

// The small base of a drive: what the steering wants, read by the drive in the same physics
// step.
class MovementMotor : public SteppedBehaviour {
  public:
    // Wanted ground velocity direction, length at most 1.
    Vector3 movementDirection;
    // Not read by any part of the game.
    Vector3 movementTarget;
    // Wanted heading of the hull; (0, 0, 0) keeps the heading.
    Vector3 facingDirection;
    // Not read by any part of the game.
    Vector3 turretDirection;
};
