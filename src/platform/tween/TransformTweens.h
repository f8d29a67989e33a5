#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

class Transform;

/// Tweens of a transform. Each is linked to the transform's object, so the scene's
/// `KillAllOf(&object)` at its destruction kills them before they could touch it. Punches and
/// shakes work on local values, so they follow a moving parent, and end exactly where they
/// started.
namespace TransformTweens {

TweenHandle Move(TweenManager& tweens, Transform& transform, Vector3 target, float duration);
TweenHandle MoveLocal(TweenManager& tweens, Transform& transform, Vector3 target, float duration);

/// Towards the world orientation of the Euler angles `euler` (degrees).
TweenHandle Rotate(TweenManager& tweens, Transform& transform, Vector3 euler, float duration,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle Rotate(TweenManager& tweens, Transform& transform, Quaternion target, float duration);
TweenHandle RotateLocal(TweenManager& tweens, Transform& transform, Vector3 euler, float duration,
                        RotateMode mode = RotateMode::Shortest);
TweenHandle RotateLocal(TweenManager& tweens, Transform& transform, Quaternion target,
                        float duration);

/// The local scale to `uniform` on every axis.
TweenHandle Scale(TweenManager& tweens, Transform& transform, float uniform, float duration);
TweenHandle Scale(TweenManager& tweens, Transform& transform, Vector3 target, float duration);

TweenHandle PunchScale(TweenManager& tweens, Transform& transform, Vector3 punch, float duration,
                       int vibrato = 10, float elasticity = 1);

TweenHandle ShakePosition(TweenManager& tweens, Transform& transform, float duration,
                          Vector3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakePosition(TweenManager& tweens, Transform& transform, float duration,
                          float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
/// `strength` in Euler degrees, turning the local rotation about its own axes.
TweenHandle ShakeRotation(TweenManager& tweens, Transform& transform, float duration,
                          Vector3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeRotation(TweenManager& tweens, Transform& transform, float duration,
                          float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeScale(TweenManager& tweens, Transform& transform, float duration, Vector3 strength,
                       int vibrato = 10, float randomness = 90, bool fadeOut = true);
TweenHandle ShakeScale(TweenManager& tweens, Transform& transform, float duration, float strength,
                       int vibrato = 10, float randomness = 90, bool fadeOut = true);

/// Along a Catmull-Rom curve from the world position at the start through `points` (world).
TweenHandle PathMove(TweenManager& tweens, Transform& transform, std::vector<Vector3> points,
                     float duration, int resolution = 10);
/// The same in the parent's space: `points` are local positions.
TweenHandle PathMoveLocal(TweenManager& tweens, Transform& transform, std::vector<Vector3> points,
                          float duration, int resolution = 10);

}  // namespace TransformTweens
}  // namespace tuvelo
