/*
 * Makes tweens that drive a Transform's position, rotation or scale. Each vector or quaternion
 * function wraps the transform in a getter and a setter, hands them to the TweenManager with the
 * target or shape, and returns the handle through Linked. The lambdas hold a raw pointer, so the
 * transform has to outlive the tween, and the link is what ties the two together. Overloads taking
 * one float widen it to a vector and forward.
 */
#include "platform/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "platform/Transform.h"

namespace tuvelo::TransformTweens {
namespace {

TweenHandle Linked(TweenHandle handle, Transform& transform) {
    // The link is the object's address, not the transform's, so a kill by link has to pass the
    // object.
    return handle.SetLink(&transform.Object());
}

Getter<Vector3> PositionOf(Transform* t) {
    // Captures the pointer by value, as the lambda outlives this call, and reads the position when
    // it is run, not now.
    return [t] { return t->Position(); };
}
Setter<Vector3> SetPositionOf(Transform* t) {
    return [t](Vector3 v) { t->SetPosition(v); };
}
Getter<Vector3> LocalPositionOf(Transform* t) {
    // Local values are in the parent's space, so a tween through this pair moves along with the
    // parent.
    return [t] { return t->LocalPosition(); };
}
Setter<Vector3> SetLocalPositionOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
Getter<Vector3> ScaleOf(Transform* t) {
    return [t] { return t->LocalScale(); };
}
Setter<Vector3> SetScaleOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}

Vector3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

TweenHandle Move(TweenManager& tweens, Transform& transform, Vector3 target, float duration) {
    Transform* t = &transform;
    return Linked(tweens.To<Vector3>(PositionOf(t), SetPositionOf(t), target, duration), transform);
}

TweenHandle MoveLocal(TweenManager& tweens, Transform& transform, Vector3 target, float duration) {
    Transform* t = &transform;
    return Linked(tweens.To<Vector3>(LocalPositionOf(t), SetLocalPositionOf(t), target, duration),
                  transform);
}

TweenHandle Rotate(TweenManager& tweens, Transform& transform, Vector3 euler, float duration,
                   RotateMode mode) {
    Transform* t = &transform;
    // Euler targets go through TweenManager::Rotate because it takes the RotateMode.
    return Linked(tweens.Rotate([t] { return t->Rotation(); },
                                [t](Quaternion q) { t->SetRotation(q); }, euler, duration, mode),
                  transform);
}

TweenHandle Rotate(TweenManager& tweens, Transform& transform, Quaternion target, float duration) {
    Transform* t = &transform;
    // A quaternion holds an orientation without a count of turns, so this overload has no mode to
    // choose.
    return Linked(tweens.To<Quaternion>([t] { return t->Rotation(); },
                                        [t](Quaternion q) { t->SetRotation(q); }, target, duration),
                  transform);
}

TweenHandle RotateLocal(TweenManager& tweens, Transform& transform, Vector3 euler, float duration,
                        RotateMode mode) {
    Transform* t = &transform;
    return Linked(
        tweens.Rotate([t] { return t->LocalRotation(); },
                      [t](Quaternion q) { t->SetLocalRotation(q); }, euler, duration, mode),
        transform);
}

TweenHandle RotateLocal(TweenManager& tweens, Transform& transform, Quaternion target,
                        float duration) {
    Transform* t = &transform;
    return Linked(
        tweens.To<Quaternion>([t] { return t->LocalRotation(); },
                              [t](Quaternion q) { t->SetLocalRotation(q); }, target, duration),
        transform);
}

TweenHandle Scale(TweenManager& tweens, Transform& transform, float uniform, float duration) {
    // A uniform 2 becomes {2, 2, 2}, so this picks the vector overload and does not call itself.
    return Scale(tweens, transform, Uniform(uniform), duration);
}

TweenHandle Scale(TweenManager& tweens, Transform& transform, Vector3 target, float duration) {
    Transform* t = &transform;
    return Linked(tweens.To<Vector3>(ScaleOf(t), SetScaleOf(t), target, duration), transform);
}

TweenHandle PunchScale(TweenManager& tweens, Transform& transform, Vector3 punch, float duration,
                       int vibrato, float elasticity) {
    Transform* t = &transform;
    // Punch takes its vector before the duration, Shake the other way round. The punch is an
    // amount added to the scale, not a scale to reach.
    return Linked(tweens.Punch(ScaleOf(t), SetScaleOf(t), punch, duration, vibrato, elasticity),
                  transform);
}

TweenHandle ShakePosition(TweenManager& tweens, Transform& transform, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Linked(tweens.Shake(LocalPositionOf(t), SetLocalPositionOf(t), duration, strength,
                               vibrato, randomness, fadeOut),
                  transform);
}

TweenHandle ShakePosition(TweenManager& tweens, Transform& transform, float duration,
                          float strength, int vibrato, float randomness, bool fadeOut) {
    // One strength sets the same limit on the three axes; the jolts still differ per axis, since
    // their direction is random.
    return ShakePosition(tweens, transform, duration, Uniform(strength), vibrato, randomness,
                         fadeOut);
}

TweenHandle ShakeRotation(TweenManager& tweens, Transform& transform, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The shake drives Euler offsets from zero; the rotation it started from is kept whole, so
    // the end puts back exactly that orientation.
    Transform* t = &transform;
    // Shared by both lambdas, which outlive this call: capture fills it when the tween starts, and
    // apply reads it on each step.
    auto start = std::make_shared<Quaternion>();
    Getter<Vector3> capture = [t, start] {
        *start = t->LocalRotation();
        // Zero as the start value makes the tween's base zero, so apply gets the bare offset.
        return Vector3::Zero();
    };
    Setter<Vector3> apply = [t, start](Vector3 offset) {
        // The order of the factors matters: swapped, the offset would turn about the parent's
        // axes.
        t->SetLocalRotation(*start * Quaternion::Euler(offset));
    };
    return Linked(tweens.Shake(std::move(capture), std::move(apply), duration, strength, vibrato,
                               randomness, fadeOut),
                  transform);
}

TweenHandle ShakeRotation(TweenManager& tweens, Transform& transform, float duration,
                          float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(tweens, transform, duration, Uniform(strength), vibrato, randomness,
                         fadeOut);
}

TweenHandle ShakeScale(TweenManager& tweens, Transform& transform, float duration, Vector3 strength,
                       int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    // The jolts are added to the scale: a strength of 0.2 keeps a scale of 1 between 0.8 and 1.2,
    // while a strength above the scale can turn it negative.
    return Linked(
        tweens.Shake(ScaleOf(t), SetScaleOf(t), duration, strength, vibrato, randomness, fadeOut),
        transform);
}

TweenHandle ShakeScale(TweenManager& tweens, Transform& transform, float duration, float strength,
                       int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(tweens, transform, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

TweenHandle PathMove(TweenManager& tweens, Transform& transform, std::vector<Vector3> points,
                     float duration, int resolution) {
    Transform* t = &transform;
    // The start is not part of points: two points make three knots, so two segments with
    // resolution samples each.
    return Linked(
        tweens.Path(PositionOf(t), SetPositionOf(t), std::move(points), duration, resolution),
        transform);
}

TweenHandle PathMoveLocal(TweenManager& tweens, Transform& transform, std::vector<Vector3> points,
                          float duration, int resolution) {
    Transform* t = &transform;
    // Start and points share the parent's space, so the whole curve travels with a moving parent.
    return Linked(tweens.Path(LocalPositionOf(t), SetLocalPositionOf(t), std::move(points),
                              duration, resolution),
                  transform);
}

}  // namespace tuvelo::TransformTweens
