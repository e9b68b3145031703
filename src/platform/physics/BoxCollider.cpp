#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 scale) const {
    const float hx = std::max(std::fabs(size_.x) * scale.x * 0.5f, 1e-4f);
    const float hy = std::max(std::fabs(size_.y) * scale.y * 0.5f, 1e-4f);
    const float hz = std::max(std::fabs(size_.z) * scale.z * 0.5f, 1e-4f);
    auto* box = new btBoxShape(btVector3(hx, hy, hz));
    // Bullet keeps its rounding margin inside the box; thin boxes need a thinner margin.
    box->setMargin(std::min(0.04f, std::min({hx, hy, hz}) * 0.5f));
    return box;
}
