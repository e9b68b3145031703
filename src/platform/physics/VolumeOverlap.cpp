/*
 * Decides whether two Bullet collision objects overlap by reading their shape types and picking a
 * direct geometric test. A pair with a ball goes to BallAgainst, which compares the distance from
 * the ball's centre to the other volume's centre, inner box or middle segment with the summed
 * reach. Two boxes go to BoxesMeet, and the other pairs answer Unknown. Ball distances are
 * compared squared, which saves a square root, and no state is kept between calls.
 */
#include "platform/physics/VolumeOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace {
using Answer = VolumeOverlap::Answer;

Answer Overlaps(bool overlap) {
    return overlap ? Answer::Overlap : Answer::Apart;
}

// The cast is unchecked, so the shape's type must already be known to be SPHERE_SHAPE_PROXYTYPE.
float Radius(const btCollisionShape* shape) {
    return static_cast<const btSphereShape*>(shape)->getRadius();
}

// The closest point to `p` on the segment from `a` to `b`.
btVector3 OnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    // The clamp keeps the result on the segment: with a at x 0, b at x 4 and p at x 6, t is 1.5,
    // cut to 1, which gives b. A segment without length takes t 0, so the result is a and nothing
    // is divided by zero.
    const btScalar t =
        length2 > 0 ? std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// A ball of radius `r` at `centre` against a box; the box is its inner box grown by its margin
// all round, the way Bullet's ball-box test sees it.
bool BallMeetsBox(const btVector3& centre, float r, const btCollisionObject& box) {
    const auto* shape = static_cast<const btBoxShape*>(box.getCollisionShape());
    const btScalar margin = shape->getMargin();
    const btVector3 inner = shape->getHalfExtentsWithMargin() - btVector3(margin, margin, margin);
    // In the box's own frame its sides line up with the axes, so clamping each coordinate by
    // itself finds the nearest point of the inner box.
    const btVector3 local = box.getWorldTransform().invXform(centre);
    btVector3 nearest = local;
    // The max with 0 keeps the lower bound from passing the upper one when the margin is larger
    // than a half extent, as std::clamp is undefined for crossed bounds.
    for (int axis = 0; axis < 3; ++axis)
        nearest[axis] = std::clamp(local[axis], -std::max(inner[axis], btScalar(0)),
                                   std::max(inner[axis], btScalar(0)));
    // With r 0.5 and a margin of 0.04, a centre up to 0.54 from the inner box overlaps. Measuring
    // that as a straight distance, not per axis, is what rounds the corners.
    const btScalar reach = r + margin;
    return (local - nearest).length2() <= reach * reach;
}

// The two ends of a capsule's straight middle, and its radius.
void CapsuleAxis(const btCollisionObject& capsule, btVector3& a, btVector3& b, float& r) {
    const auto* shape = static_cast<const btCapsuleShape*>(capsule.getCollisionShape());
    const btTransform& pose = capsule.getWorldTransform();
    // The basis column is the capsule's long axis in world space. The half height leaves out the
    // round ends, which the radius accounts for.
    const btVector3 along = pose.getBasis().getColumn(shape->getUpAxis()) * shape->getHalfHeight();
    a = pose.getOrigin() - along;
    b = pose.getOrigin() + along;
    r = shape->getRadius();
}

// Two boxes by their separating axes: the faces of each and the crossings of their edges.
bool BoxesMeet(const btCollisionObject& boxA, const btCollisionObject& boxB) {
    const btVector3 ea =
        static_cast<const btBoxShape*>(boxA.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 eb =
        static_cast<const btBoxShape*>(boxB.getCollisionShape())->getHalfExtentsWithMargin();
    const btMatrix3x3& ba = boxA.getWorldTransform().getBasis();
    const btMatrix3x3& bb = boxB.getWorldTransform().getBasis();
    // B's axes and the offset between the centres in A's frame.
    btScalar r[3][3], ar[3][3];
    // The cross product of two nearly parallel edges is almost zero, so both sides of the edge
    // test shrink to rounding noise. This small addition keeps the noise from being taken for a
    // gap.
    constexpr btScalar kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ba.getColumn(i).dot(bb.getColumn(j));
            ar[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const btVector3 d = boxB.getWorldTransform().getOrigin() - boxA.getWorldTransform().getOrigin();
    const btScalar t[3] = {d.dot(ba.getColumn(0)), d.dot(ba.getColumn(1)), d.dot(ba.getColumn(2))};
    // One axis with a gap proves the boxes apart. For two unrotated boxes with half extents 1 and
    // centres 3 apart along x, 3 exceeds the summed reach of about 2, so the answer is false.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2])
            return false;
    for (int j = 0; j < 3; ++j) {
        // Turns the offset from A's frame onto B's axis j, so the same comparison works for B's
        // faces.
        const btScalar s = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(s) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis tried is the cross product of A's axis i and B's axis j. Those two axes are
            // at right angles to it and add no reach, so just the other two extents of each box
            // count. It is not normalised, which is fine because both sides of the comparison
            // scale with its length.
            const btScalar ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const btScalar rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    // None of the 15 axes (3 faces of A, 3 of B, 9 edge pairs) shows a gap, which for two boxes
    // means that they overlap.
    return true;
}

// A ball against any volume of the engine's kinds.
Answer BallAgainst(const btCollisionObject& ball, const btCollisionObject& other) {
    const btVector3 centre = ball.getWorldTransform().getOrigin();
    const float r = Radius(ball.getCollisionShape());
    switch (other.getCollisionShape()->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float reach = r + Radius(other.getCollisionShape());
            return Overlaps((other.getWorldTransform().getOrigin() - centre).length2() <=
                            reach * reach);
        }
        case BOX_SHAPE_PROXYTYPE:
            return Overlaps(BallMeetsBox(centre, r, other));
        case CAPSULE_SHAPE_PROXYTYPE: {
            btVector3 a, b;
            float rc = 0.0f;
            CapsuleAxis(other, a, b, rc);
            // A capsule is all points within rc of its middle segment, so the ball meets it when
            // the centre is within r + rc of that segment.
            const float reach = r + rc;
            return Overlaps((OnSegment(centre, a, b) - centre).length2() <= reach * reach);
        }
        default:
            return Answer::Unknown;
    }
}
}  // namespace

VolumeOverlap::Answer VolumeOverlap::Test(const btCollisionObject& a, const btCollisionObject& b) {
    const int ka = a.getCollisionShape()->getShapeType();
    const int kb = b.getCollisionShape()->getShapeType();
    if (ka == SPHERE_SHAPE_PROXYTYPE) return BallAgainst(a, b);
    // Overlap does not depend on the order of the pair, so swapping puts the ball first as
    // BallAgainst needs.
    if (kb == SPHERE_SHAPE_PROXYTYPE) return BallAgainst(b, a);
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) return Overlaps(BoxesMeet(a, b));
    return Answer::Unknown;
}
