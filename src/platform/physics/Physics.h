#pragma once
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

class Collider;

// Queries and settings of the physics world. Layers are 0 to 31; a layer mask has bit n set for
// layer n (1 << 15 is layer 15 alone). Queries see colliders where their objects are now.
class Physics {
  public:
    static constexpr int kAllLayers = -1;
    // Every layer but 2 ("Ignore Raycast").
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    // The nearest collider (solid or trigger) on a layer of `layerMask` that the ray meets within
    // `maxDistance`; false, with `hit` untouched, when there is none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = MathUtil::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = MathUtil::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every collider on a layer of `layerMask` that overlaps the ball, in the order the colliders
    // were made; `results` is cleared first. Returns the count.
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                             int layerMask = kAllLayers);

    // The collision matrix: colliders of two ignoring layers neither contact nor stop each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Acceleration of bodies that use gravity; (0, -9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
};
