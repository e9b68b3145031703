/*
 * Makes a Bullet ball from the radius times the largest scale axis, at least 0.0001, and reports
 * each SetRadius through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 scale) const {
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return new btSphereShape(std::max(r, 1e-4f));
}
