/*
 * Makes a Bullet capsule from the radius, whole height and axis, scaled with the object.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 scale) const {
    const float along = direction_ == 0 ? scale.x : (direction_ == 1 ? scale.y : scale.z);
    // The cross-section must stay round, so the larger of the two side scales sets the radius.
    const float across = direction_ == 0 ? std::max(scale.y, scale.z)
                                         : (direction_ == 1 ? std::max(scale.x, scale.z)
                                                            : std::max(scale.x, scale.y));
    const float r = std::max(std::fabs(radius_) * across, 1e-4f);
    // Bullet's height leaves out the round ends: at scale 1, radius 0.5 and height 2 give 1, and
    // height 0.8 gives 0, a ball.
    const float straight = std::max(0.0f, std::fabs(height_) * along - 2.0f * r);
    if (direction_ == 0) return new btCapsuleShapeX(r, straight);
    if (direction_ == 2) return new btCapsuleShapeZ(r, straight);
    return new btCapsuleShape(r, straight);
}
