#pragma once

#include <array>
#include <cmath>

#include "platform/Math.h"

namespace tuvelo {

/// An axis-aligned rectangle of a layout, in canvas units, y up.
struct UiRect {
    Vector2 min;
    Vector2 max;

    Vector2 Size() const { return max - min; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    /// The point at `normalized` (0..1 from the bottom-left) of the rectangle.
    Vector2 At(Vector2 normalized) const {
        return {min.x + (max.x - min.x) * normalized.x, min.y + (max.y - min.y) * normalized.y};
    }
};

/// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Scales and turns of widgets.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner`: (this * inner)(p) == this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// The inverse; a map that flattens everything (a scale of 0) has none and gives itself.
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f)
            return *this;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `degrees` (y up).
    static Affine2D Rotation(float degrees) {
        const float r = degrees * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

/// Corners in the order bottom-left, top-left, top-right, bottom-right.
using UiQuad = std::array<Vector2, 4>;

/// Whether `p` lies inside the convex quad (either winding); a flattened quad holds nothing.
inline bool QuadContains(const UiQuad& q, Vector2 p) {
    float area = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    }
    if (std::fabs(area) < 1e-6f)
        return false;
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 e = q[(i + 1) % 4] - q[i];
        const Vector2 v = p - q[i];
        const float cross = e.x * v.y - e.y * v.x;
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
    }
    return !(anyPositive && anyNegative);
}

}  // namespace tuvelo
