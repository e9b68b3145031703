/*
 * Drives the tank's rigid body with a force proportional to the velocity error, using the
 * directions that the steering leaves in the base class fields. It also tells NPCManager through
 * stopSentRay whether the tank has a heading; outside run that flag keeps its last value.
 */
#include "battle/player/TankMovementMotor.h"

#include "battle/NPCManager.h"
#include "battle/player/PropRatio.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"

void TankMovementMotor::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void TankMovementMotor::FixedUpdate() {
    if (UIManager::gameState == UIManager::GameState::run && body_) {
        Vector3 wanted = movementDirection * UserData::Instance().attribute.moveSpeedValue;
        if (UIManager::speedProp > 0.0f) wanted *= PropRatio("Speed");
        Vector3 change = wanted - body_->velocity();
        // With gravity on, the vertical error is dropped so that the drive does not brake a fall.
        if (body_->useGravity()) change.y = 0.0f;
        body_->AddForce(change * walkingSnappyness, ForceMode::Acceleration);

        const Vector3 heading =
            facingDirection != Vector3::zero() ? facingDirection : movementDirection;
        if (heading != Vector3::zero()) {
            if (armors)
                armors->SetRotation(Quaternion::Slerp(armors->rotation(),
                                                      Quaternion::LookRotation(heading),
                                                      3.0f * Time::deltaTime()));
            NPCManager::stopSentRay = true;
            // Leaves before the spin is cleared below, which happens only without a heading or
            // outside run.
            return;
        }
        NPCManager::stopSentRay = false;
    }
    if (body_) body_->SetAngularVelocity(Vector3::zero());
}

float TankMovementMotor::AngleAroundAxis(Vector3 a, Vector3 b, Vector3 axis) {
    a = Vector3::ProjectOnPlane(a, axis);
    b = Vector3::ProjectOnPlane(b, axis);
    const float angle = Vector3::Angle(a, b);
    // For a forward, b right and axis up the cross product points up, giving +90; swapping a and b
    // gives -90.
    return Vector3::Dot(axis, Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}
