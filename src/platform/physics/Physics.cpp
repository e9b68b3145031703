/*
 * Forwards each call to the single PhysicsWorld, which is built on first use and holds all the
 * state.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // An infinite `maxDistance` is cut to 1e5 there, so the ray's end point stays finite.
    return PhysicsWorld::Instance().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return PhysicsWorld::Instance().Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                           int layerMask) {
    // A negative or NaN radius still clears `results` and gives 0.
    return PhysicsWorld::Instance().OverlapSphere(center, radius, results, layerMask);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Set for both orders of the pair; a layer outside 0 to 31 changes nothing.
    PhysicsWorld::Instance().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Instance().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Instance().gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    // Bodies pick this up in the next FixedStep; PhysicsWorld::Reset undoes it.
    PhysicsWorld::Instance().SetGravity(gravity);
}
