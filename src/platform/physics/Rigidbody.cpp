/*
 * Gathers the forces added between physics steps into two sums, an acceleration and a velocity
 * change, and tells the physics world when the body comes, goes or switches between kinematic and
 * dynamic.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

void Rigidbody::SetMass(float mass) {
    // A zero, negative or NaN mass becomes 1e-7, so AddForce has a divisor above zero.
    mass_ = mass > 1e-7f ? mass : 1e-7f;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (inWorld_) PhysicsWorld::Instance().BodyChanged(this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2, a force of 10 adds an acceleration of 5.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::EngineEnabled() {
    PhysicsWorld::Instance().BodyEnabled(this);
}
void Rigidbody::EngineDisabled(bool) {
    PhysicsWorld::Instance().BodyDisabled(this);
}
void Rigidbody::EngineDestroyed() {
    PhysicsWorld::Instance().BodyDisabled(this);
}
