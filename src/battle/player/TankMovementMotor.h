#pragma once
#include "battle/player/MovementMotor.h"

class Rigidbody;

// The player tank's drive. Each physics step in run it pushes the tank's body toward the
// wanted velocity (movementDirection at the upgraded move speed, times the "Speed" ratio while
// the speed prop runs) and turns the hull toward the heading; in every state it stops the
// body's spin once the hull has nothing to turn to.
class TankMovementMotor : public MovementMotor {
  public:
    float walkingSnappyness = 50.0f;  // gain of the velocity correction, per second
    float turningSmoothing = 0.3f;    // no part of the game reads it
    Transform* weapons = nullptr;     // the turret; the drive does not move it
    Transform* armors = nullptr;      // the hull, turned toward the heading

    // The angle in degrees between a and b once both are projected onto the plane normal to
    // `axis`, negative when the turn from a to b is against the axis. Nothing in the game
    // calls it.
    static float AngleAroundAxis(Vector3 a, Vector3 b, Vector3 axis);

  protected:
    void Awake() override;
    // The drive, each physics step (see the class comment).
    void FixedUpdate() override;

  private:
    Rigidbody* body_ = nullptr;
};
