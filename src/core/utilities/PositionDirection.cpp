/*
 * Applies a stored pose to a transform, in world or local space, and blends two poses. Angles are
 * kept as Euler degrees and turned into a quaternion only when applied.
 */
#include "core/utilities/PositionDirection.h"

#include <string>

#include "platform/Log.h"
#include "platform/Transform.h"

namespace tuvelo {

float PositionDirection::GetPosition(std::string_view axis) const {
    if (axis == "x")
        return Position.x;
    if (axis == "y")
        return Position.y;
    if (axis == "z")
        return Position.z;
    // The comparison is case-sensitive, so "X" also ends here.
    Log::ErrorInEditor("Unexpected paremeter " + std::string(axis));
    return 0;
}

void PositionDirection::ChangePositionAndDirection(Transform& transform,
                                                   const PositionDirection& pd) {
    transform.SetPosition(pd.Position);
    transform.SetRotation(pd.QuaternionDirection());
}

void PositionDirection::ChangeLocalPositionAndDirection(Transform& transform,
                                                        const PositionDirection& pd) {
    transform.SetLocalPosition(pd.Position);
    transform.SetLocalRotation(pd.QuaternionDirection());
}

PositionDirection PositionDirection::Lerp(const PositionDirection& from,
                                          const PositionDirection& to, float t) {
    // Halfway between angles of 350 and 10 degrees is 180, not 0, because each component is
    // blended as a plain number.
    return {Vector3::Lerp(from.Position, to.Position, t),
            Vector3::Lerp(from.Direction, to.Direction, t)};
}

}  // namespace tuvelo
