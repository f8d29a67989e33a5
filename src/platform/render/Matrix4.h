#pragma once

#include <array>

#include "platform/Math.h"

namespace tuvelo {

/// A 4x4 matrix of floats for points in homogeneous coordinates, stored column by column
/// (element (row, column) at `m[column * 4 + row]`), as graphics interfaces take it.
struct Matrix4 {
    std::array<float, 16> m{};

    static Matrix4 Identity();
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4 Scale(Vector3 scale);
    /// A right-handed perspective projection looking down -z, depth mapped to [-1, 1].
    static Matrix4 Perspective(float fovYDegrees, float aspect, float near, float far);

    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Matrix4 operator*(const Matrix4& o) const;
    /// A point with the projective divide; a point at w = 0 comes back undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// A point through the affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    /// The inverse; a singular matrix gives the identity.
    Matrix4 Inverse() const;
};

}  // namespace tuvelo
