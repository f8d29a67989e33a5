#pragma once

#include <string_view>

#include "platform/Math.h"

namespace tuvelo {

class Transform;

/// A position and a viewing direction (Euler angles in degrees): the pose a follower keeps
/// from its target, and what motion behaviours place objects by.
struct PositionDirection {
    Vector3 Position;
    Vector3 Direction;

    PositionDirection() = default;
    PositionDirection(Vector3 position, Quaternion rotation)
        : Position(position), Direction(rotation.EulerAngles()) {}
    PositionDirection(Vector3 position, Vector3 eulerAngles)
        : Position(position), Direction(eulerAngles) {}

    bool operator==(const PositionDirection&) const = default;

    Quaternion QuaternionDirection() const { return Quaternion::Euler(Direction); }
    void SetQuaternionDirection(Quaternion rotation) { Direction = rotation.EulerAngles(); }
    /// The coordinate named "x", "y" or "z"; any other name is 0 (logged).
    float GetPosition(std::string_view axis) const;

    /// World position and rotation of `transform`.
    static void ChangePositionAndDirection(Transform& transform, const PositionDirection& pd);
    static void ChangeLocalPositionAndDirection(Transform& transform, const PositionDirection& pd);
    /// `t` kept within 0..1; positions and Euler angles each move in a straight line, the
    /// angles component by component (not the shorter way round).
    static PositionDirection Lerp(const PositionDirection& from, const PositionDirection& to,
                                  float t);
};

}  // namespace tuvelo
