/*
 * Builds and combines 4x4 matrices for column vectors: in `a * b`, `b` acts on the point first.
 * The first three columns hold where the axes go and the fourth the translation, a layout that
 * `TRS` writes and the multiply methods read. Only a projection puts something other than 0, 0, 0,
 * 1 in the bottom row, which is why `MultiplyPoint` alone looks at it.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <utility>

namespace tuvelo {

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r.At(i, i) = 1;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r = Identity();
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // Each axis is scaled before it is rotated, which gives R * S without multiplying matrices;
    // the results become the columns.
    const Vector3 axes[3] = {q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0},
                             q * Vector3{0, 0, s.z}};
    Matrix4 r = Identity();
    for (int c = 0; c < 3; ++c) {
        r.At(0, c) = axes[c].x;
        r.At(1, c) = axes[c].y;
        r.At(2, c) = axes[c].z;
    }
    r.At(0, 3) = p.x;
    r.At(1, 3) = p.y;
    r.At(2, 3) = p.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // The scale that brings the top edge of the view to 1: at 90 degrees it is 1, and a narrower
    // angle makes it larger.
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    // Starts from zeros rather than the identity, because element (3, 3) must stay 0 for w to be
    // -z alone.
    Matrix4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two are -2 and -3. A point at z = -1 gets (2 - 3) / 1 = -1 and
    // one at z = -3 gets (6 - 3) / 3 = 1. Near and far must differ, or the division is by zero.
    r.At(2, 2) = (far + near) / (near - far);
    r.At(2, 3) = 2.0f * far * near / (near - far);
    r.At(3, 2) = -1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return w != 0.0f ? v / w : v;
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan with partial pivoting on [this | I].
    float a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }
    for (int col = 0; col < 4; ++col) {
        // Taking the largest entry left in the column keeps rounding errors small and copes with a
        // zero on the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        }
        // The limit is absolute, so an invertible matrix with very small entries, such as a
        // uniform scale of 1e-13, also ends up here.
        if (std::fabs(a[pivot][col]) < 1e-12f)
            return Identity();
        if (pivot != col) {
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        }
        // Taken before the loop, which overwrites `a[col][col]` with 1 on its way along the row.
        const float inv = 1.0f / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col)
                continue;
            // Copied for the same reason: the loop clears `a[r][col]` while later columns still
            // need its old value.
            const float factor = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= factor * a[col][c];
        }
    }
    // The left half is now the identity, and the same row steps have turned the right half into
    // the inverse.
    Matrix4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out.At(r, c) = a[r][c + 4];
    }
    return out;
}

}  // namespace tuvelo
