#pragma once
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// How AddForce changes a body's velocity: Force and Acceleration act over the coming physics
// step (Force divided by the mass), Impulse and VelocityChange act at once (Impulse divided by
// the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body that the colliders on its object and below it belong to.
// A kinematic body is moved by its transform (the game sets its position); the physics step only
// reads where it is. A dynamic body is moved by the physics step: each step its velocity gains
// gravity (when used) and the forces added since the last step, it turns by its angular velocity
// and moves by its velocity, and its solid colliders are stopped by solid colliders of other
// bodies and static ones (swept, so no speed passes through a wall), losing the part of their
// velocity that points into what stopped them. Setting the transform of a dynamic body moves it
// there. Units: metres, seconds, radians per second for the angular velocity (world axes).
class Rigidbody : public Component {
  public:
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 radiansPerSecond) { angularVelocity_ = radiansPerSecond; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    // Adds a force for the next physics step (cleared after it). Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
    void EngineDestroyed() override;

  private:
    friend class PhysicsWorld;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 pendingAcceleration_;    // applied over the next step
    Vector3 pendingVelocityChange_;  // applied at the next step
    Vector3 push_;                   // out of what it was pushed into, after the step
    bool inWorld_ = false;
    size_t worldSlot_ = static_cast<size_t>(-1);  // place in the physics world's list of bodies
};
