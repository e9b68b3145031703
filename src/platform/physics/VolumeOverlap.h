#pragma once

class btCollisionObject;

// Whether two of the volumes the engine's colliders make overlap (touching counts), by a direct
// test where one is at hand: a ball against a ball, a box or a capsule, and a box against a box.
// The answers agree with Bullet's own tests of the same shapes (a box's corners and edges
// rounded by its collision margin against a ball, as Bullet's ball-box test has them).
class VolumeOverlap {
  public:
    enum class Answer { Apart, Overlap, Unknown };
    // Unknown for a pair of kinds without a direct test.
    static Answer Test(const btCollisionObject& a, const btCollisionObject& b);
};
