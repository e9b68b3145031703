/*
 * Builds, blends and decomposes rotations stored as quaternions. Directions become rotations
 * either through an orthonormal basis or through the half-angle form, and most results are
 * renormalized to stop rounding drift. The code relies on q and -q being the same rotation, so the
 * blends flip one input when the dot product is negative. Degenerate input such as a zero axis
 * falls back to identity.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

namespace {
float normalizeAngle(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative plus 360 can round to exactly 360, which must read as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// Expects unit axes at right angles to each other. Each branch derives one component from a square
// root and divides the others by it, so the branch is picked to keep that divisor well away from
// zero. A half turn about y has trace -1 and m11 = 1, so the third branch runs: s = 4, y = 1, w =
// 0.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns of the rotation matrix are the rotated axes.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores the half angle: 90 degrees gives sin and cos of 45, both about 0.707.
    const float half = degrees * MathUtil::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts on a vector first, so the order of this product is the z, x, y
    // convention that eulerAngles undoes.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
           AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero up vector also lands here, since its cross product is zero too.
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: turn the forward axis onto the wanted direction.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.normalized();
    // Already unit length, because f and r are perpendicular unit vectors.
    const Vector3 u = Vector3::Cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite directions have no unique axis and a vanishing cross product, so any perpendicular
    // axis serves for the half turn. The second choice covers a lying along right.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine and normalizing halves the angle without trigonometry: (1,0,0) to
    // (0,1,0) gives (0,0,1,1), a 90 degree turn about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sinTheta almost zero, so a linear blend replaces the division.
    if (d > 0.9995f) {
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t)
            .normalized();
    }
    const float theta = std::acos(MathUtil::Clamp(d, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, MathUtil::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = MathUtil::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain.
    const float d = MathUtil::Min(MathUtil::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * MathUtil::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also prevents a division by zero below. Otherwise an angle of 90 with maxDegrees 30 blends
    // by one third.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, MathUtil::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction, so identity is returned instead of dividing by almost zero.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Keeps the length of v only when this quaternion is unit length; it is not normalized here.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q(x, y, z);
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
    // m12 is minus the sine of the x angle; rounding could take it past 1, where asin gives NaN.
    const float sx = MathUtil::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (MathUtil::Abs(sx) > 0.99999f) {
        // Looking straight up or down: the z turn folds into y.
        ex = sx > 0.0f ? 90.0f : -90.0f;
        // Both atan2 calls of the other branch would get near-zero arguments here. Only the
        // combined turn is recoverable: Euler(90, 50, 20) comes back as (90, 30, 0).
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.y * q.w);
        ey = std::atan2(-m20, m00) * MathUtil::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sx) * MathUtil::Rad2Deg;
        const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22) * MathUtil::Rad2Deg;
        ez = std::atan2(m10, m11) * MathUtil::Rad2Deg;
    }
    return {normalizeAngle(ex), normalizeAngle(ey), normalizeAngle(ez)};
}
