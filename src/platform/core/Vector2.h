/*
 * A pair of floats with the usual vector arithmetic, passed by value. Operations that divide by a
 * length guard against very short vectors, and the compound operators are built on the plain ones.
 * Comparison comes in two kinds: == with a tolerance, and Exactly for the same figures.
 */
#pragma once
#include <cmath>

#include "platform/core/MathUtil.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // Lengths up to 1e-5 give the zero vector, so callers must not count on a unit result.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Keeps the result between a and b: t = 1.5 gives b.
        t = MathUtil::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float m = v.magnitude();
        // (3, 4) has length 5, so a limit of 2 gives (1.2, 1.6). The test for m > 0 prevents 0 / 0
        // when the limit is negative.
        return m > maxLength && m > 0.0f ? Vector2(v.x / m * maxLength, v.y / m * maxLength) : v;
    }
    // Angle between two vectors in degrees, 0 to 180.
    static float Angle(Vector2 a, Vector2 b) {
        const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1, where acos would return NaN.
        return std::acos(MathUtil::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * MathUtil::Rad2Deg;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Equal when closer than 1e-5 (as engines compare vectors).
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
    // The same figures exactly (== allows for rounding).
    constexpr bool Exactly(Vector2 o) const { return x == o.x && y == o.y; }
};
// Lets the number stand on the left, as in 2 * v.
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
