/*
 * Three-float vectors for points, directions and scales, with the geometry that transforms and
 * movement code need. Most operations are pure and return a new value; SmoothDamp also updates a
 * velocity that the caller keeps from one step to the next. Helpers that divide by a length handle
 * the near-zero case themselves, and == allows a tolerance where Exactly does not.
 */
#pragma once
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Vector2.h"

// A point or direction in the engine's frame: x right, y up, z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so that a 2D value does not turn into a 3D one with z = 0 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float m = magnitude();
        // Too short to have a dependable direction: the result is zero, not a unit vector.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    constexpr Vector2 xy() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping a and b flips the sign. Cross(right, up) is (0, 0, 1), which
    // is forward.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    // Multiplies axis by axis; this is not a scalar product.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = MathUtil::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // With t outside 0 to 1 the result goes on along the line: t = 1.5 lands half the distance
    // beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        const float m = d.magnitude();
        // Landing on the target itself prevents overshoot: from 0 to 10 in steps of 3 the values
        // are 3, 6, 9, 10. The zero test keeps a negative maxDelta from dividing by 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta,
                current.z + d.z / m * maxDelta};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float m = v.magnitude();
        return m > maxLength && m > 0.0f
                   ? Vector3(v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength)
                   : v;
    }
    // onNormal need not be of unit length, since the dot product is divided by its squared length.
    // Projecting (3, 4, 0) on (2, 0, 0) gives d = 6 / 4 = 1.5 and the result (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < MathUtil::Epsilon) return zero();
        const float d = Dot(v, onNormal) / sqr;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    // What is left of v once its part along the normal is taken away. With a near-zero normal
    // Project gives zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Angle between two vectors in degrees, 0 to 180.
    static float Angle(Vector3 a, Vector3 b) {
        const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // The clamp keeps rounding from handing acos a value outside its range, which would give
        // NaN.
        return std::acos(MathUtil::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * MathUtil::Rad2Deg;
    }
    // Signed angle from a to b about `axis`, degrees in [-180, 180].
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
        const float angle = Angle(a, b);
        // Positive when the cross product points to the same side as the axis: from forward to
        // right about up is +90, and from right to forward is -90.
        return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
    }
    // Taken axis by axis, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
    // 0).
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {MathUtil::Min(a.x, b.x), MathUtil::Min(a.y, b.y), MathUtil::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {MathUtil::Max(a.x, b.x), MathUtil::Max(a.y, b.y), MathUtil::Max(a.z, b.z)};
    }
    // Critically damped follow of a point (each axis as MathUtil::SmoothDamp).
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = MathUtil::Infinity);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Index 0 is x and 1 is y; any other index gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Equal when closer than 1e-5 (as engines compare vectors).
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    // The same figures exactly (== allows for rounding).
    constexpr bool Exactly(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// The caller must pass the same velocity variable at each step, as it carries the motion over.
// From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5, omega is 2, temp is -10, the
// output is about 2.63 and the velocity about 7.37.
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                   float smoothTime, float deltaTime, float maxSpeed) {
    // Clamp the whole change to maxSpeed * smoothTime, then follow each axis critically damped.
    smoothTime = MathUtil::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float xx = omega * deltaTime;
    const float exp = 1.0f / (1.0f + xx + 0.48f * xx * xx + 0.235f * xx * xx * xx);
    Vector3 change = current - target;
    // Kept because the speed limit may pull `target` nearer below, while the overshoot test needs
    // the real one.
    const Vector3 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // The output equals the target here, so the velocity becomes zero; the deltaTime test
        // avoids 0 / 0.
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vector3();
    }
    return output;
}
