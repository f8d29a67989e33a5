#pragma once

#include "platform/Math.h"

namespace tuvelo {

/// A half line in world space; `direction` is a unit vector.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tuvelo
