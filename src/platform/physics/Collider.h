#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class Rigidbody;
class Transform;

// A collision volume on a game object, in the physics world while it is enabled on an active
// object. A solid collider stops dynamic bodies; a trigger stops nothing and reports contacts.
// A collider belongs to the body (Rigidbody) on its object or the nearest one above it, and moves
// with it; a collider without a body is static.
//
// Trigger contacts: a pair of colliders reports when at least one of them is a trigger, at least
// one belongs to a body, they belong to different bodies and their layers collide. A contact
// begins (OnTriggerEnter) in the physics step in which the two first overlap and ends
// (OnTriggerExit) in the step in which they part. Both are delivered, with the other collider, to
// every SteppedBehaviour (enabled or not) of the collider's object and of the object that carries
// its body. A collider that is disabled, deactivated or destroyed leaves the world at once and ends
// its contacts inside that call, toward every receiver that had been told of the contact and is
// still active, so no contact is left open.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The volume's centre in the object's local frame (scaled with the object).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // The body this collider moves with, or none for a static collider.
    Rigidbody* attachedRigidbody() const;

  protected:
    Collider() = default;
    // Makes the Bullet shape for the collider's size times `scale` (the absolute world scale).
    virtual btCollisionShape* CreateShape(Vector3 scale) const = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged();

    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
    void EngineDestroyed() override;

  private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vector3 center_;

    // Bookkeeping of the physics world, which owns the Bullet objects.
    btCollisionObject* object_ = nullptr;
    btCollisionShape* shape_ = nullptr;
    int index_ = -1;        // place in the world's list of colliders taking part, or -1
    bool inWorld_ = false;  // enabled on an active object: takes part in contacts and queries
    bool shapeDirty_ = true;
    bool poseValid_ = false;
    Vector3 posePosition_;
    Quaternion poseRotation_;
    Vector3 poseScale_;
    Vector3 shapeScale_;
    uint64_t poseStamp_ = 0;  // the transform's pose stamp when the pose above was worked out
    uint64_t moved_ = 0;      // the physics world's epoch when its pose or shape last changed
    Vector3 boxMin_;          // the collider's own box in the world
    Vector3 boxMax_;
    bool fatValid_ = false;  // the broadphase box below is the one Bullet holds
    Vector3 fatMin_;
    Vector3 fatMax_;
    Vector3 fatCentre_;
    int layer_ = 0;
    int contactCount_ = 0;  // trigger contacts it is in (begun and not ended)
    Rigidbody* body_ = nullptr;
    bool bodyDynamic_ = false;
    bool bodyStale_ = true;
    const Transform* bodyParent_ = nullptr;
};
