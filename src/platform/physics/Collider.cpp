/*
 * Ties a collider's lifecycle and setting changes to PhysicsWorld, which holds the Bullet objects.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::~Collider() {
    // Destroyed without the engine's hooks (at exit): leave Bullet quietly.
    if (object_) PhysicsWorld::Instance().Forget(this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // With index_ at -1 the world does not list this collider, so only the flag is kept.
    if (index_ >= 0) PhysicsWorld::Instance().FilterChanged(this);
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    // The shape stays as it is; only the pose must be worked out again.
    poseValid_ = false;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    // Set even while the collider is unlisted, so a size change made then is not lost.
    shapeDirty_ = true;
    if (index_ >= 0) PhysicsWorld::Instance().ShapeChanged(this);
}

void Collider::EngineEnabled() {
    PhysicsWorld::Instance().Enable(this);
}
void Collider::EngineDisabled(bool) {
    PhysicsWorld::Instance().Disable(this);
}
void Collider::EngineDestroyed() {
    if (object_) PhysicsWorld::Instance().Forget(this, true);
}
