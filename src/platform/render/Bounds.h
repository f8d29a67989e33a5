/*
 * Keeps a box as centre and full size, and works out its corners whenever it has to test or grow.
 */
#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace tuvelo {

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    /// Grows to take in the point.
    void Encapsulate(Vector3 p) {
        // Both corners are read before `*this` is overwritten. From centre 0 and size 2 on x,
        // taking in x = 3 gives corners -1 and 3, so centre 1 and size 4.
        const Vector3 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    // Faces count as inside.
    bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace tuvelo
