#pragma once
#include "platform/core/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit: the collider, the world point, the surface normal there and the distance
// from the ray's origin.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The body the collider belongs to, or none.
    Rigidbody* rigidbody() const;
    // The transform of the body the collider belongs to, or the collider's own when it has no
    // body (so a hit on any part of a unit names the unit).
    Transform* transform() const;
};
