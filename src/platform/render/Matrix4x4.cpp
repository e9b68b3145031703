/*
 * Builds, multiplies and inverts matrices for placing points and projecting them to clip space.
 * The factories start from the identity that a default matrix holds and write the entries they
 * need, so the bottom row stays 0, 0, 0, 1 except in a perspective. MultiplyPoint runs the affine
 * part first and then divides by W.
 */
#include "platform/render/Matrix4x4.h"

#include <cmath>

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // The columns are the scaled local axes after rotation, which is why scale acts before
    // rotation.
    const Vector3 x = q * Vector3(s.x, 0, 0);
    const Vector3 y = q * Vector3(0, s.y, 0);
    const Vector3 z = q * Vector3(0, 0, s.z);
    Matrix4x4 r;
    r.m[0][0] = x.x, r.m[0][1] = y.x, r.m[0][2] = z.x, r.m[0][3] = p.x;
    r.m[1][0] = x.y, r.m[1][1] = y.y, r.m[1][2] = z.y, r.m[1][3] = p.y;
    r.m[2][0] = x.z, r.m[2][1] = y.z, r.m[2][2] = z.z, r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    const float t = std::tan(fov * 0.5f * MathUtil::Deg2Rad);
    Matrix4x4 r;
    r.m[0][0] = 1.0f / (t * aspect);
    r.m[1][1] = 1.0f / t;
    // With n = 1 and f = 3 this row gives 1.5z - 1.5: z = 1 ends at 0, z = 2 at 1.5 / 2 = 0.75 and
    // z = 3 at 3 / 3 = 1. Equal planes would divide by zero.
    r.m[2][2] = f / (f - n);
    r.m[2][3] = -n * f / (f - n);
    r.m[3][2] = 1.0f;
    // Clears the identity's 1, or w would be z + 1 instead of z.
    r.m[3][3] = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Matrix4x4 r;
    r.m[0][0] = 1.0f / (halfHeight * aspect);
    r.m[1][1] = 1.0f / halfHeight;
    r.m[2][2] = 1.0f / (f - n);
    r.m[2][3] = -n / (f - n);
    return r;
}

// On column vectors (A * B) p = A (B p), so `o` acts first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] +
                        m[i][3] * o.m[3][j];
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 a = MultiplyPoint3x4(p);
    const float w = W(p);
    return w != 0.0f ? a / w : a;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    float a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            // The row steps that turn the left half into the identity turn this half into the
            // inverse.
            a[i][j + 4] = i == j ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return {};
        if (pivot != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        // Copied first, because the loop sets a[c][c] itself to 1 on its way.
        const float d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const float k = a[r][c];
            if (k == 0.0f) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= k * a[c][j];
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = a[i][j + 4];
    return r;
}
