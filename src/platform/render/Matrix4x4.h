#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// A 4 × 4 matrix acting on column vectors (p' = M p), stored by rows: m[row][column].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    // Scales, then rotates, then moves (what a transform does to its local points).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Maps a camera's local frame (x right, y up, z forward) to clip space: x and y in -1..1 and
    // depth z in 0..1 (near to far) after dividing by w, which is the distance z for perspective
    // and 1 for orthographic. `fov` is vertical, in degrees; `halfHeight` the orthographic size.
    static Matrix4x4 Perspective(float fov, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // The full product with w = 1, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // The affine part only (rotation, scale, translation).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    // The w that MultiplyPoint divides by.
    float W(Vector3 p) const { return m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3]; }
    // The inverse; the identity for a matrix that has none.
    Matrix4x4 inverse() const;
};
