/*
 * Builds a closed path of offsets around a value and plays it as a tween. The static makers work
 * out the offsets beforehand; the constructor frames them with zeros, Startup reads the base
 * value, and Draw adds the offset found at the eased progress to that base.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Random.h"

namespace tuvelo {
namespace {

int SwingCount(float duration, int vibrato) {
    // At least 2, because both makers divide by swings - 1. A duration of 0.5 with vibrato 10
    // gives 5.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

/// `v` turned by `degrees` about a random axis across it.
Vector3 TurnAside(Vector3 v, float degrees) {
    Vector3 axis = Vector3::Cross(v, Random::OnUnitSphere());
    // A random direction almost parallel to v gives no usable axis; Right or Up then does, since v
    // cannot lie along both.
    if (axis.SqrLength() < 1e-8f)
        axis = Vector3::Cross(v, Vector3::Right());
    if (axis.SqrLength() < 1e-8f)
        axis = Vector3::Cross(v, Vector3::Up());
    return Quaternion::AngleAxis(degrees, axis.Normalized()) * v;
}

}  // namespace

OffsetTween::OffsetTween(Getter<Vector3> getter, Setter<Vector3> setter,
                         std::vector<Vector3> offsets)
    : _getter(std::move(getter)), _setter(std::move(setter)) {
    _points.reserve(offsets.size() + 2);
    _points.push_back(Vector3::Zero());
    for (Vector3 offset : offsets)
        _points.push_back(offset);
    _points.push_back(Vector3::Zero());
}

std::vector<Vector3> OffsetTween::PunchOffsets(Vector3 punch, float duration, int vibrato,
                                               float elasticity) {
    const int swings = SwingCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    for (int i = 0; i < swings - 1; ++i) {
        const float amplitude = static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1);
        // With 5 swings and back 1 the offsets are 1, -0.75, 0.5 and -0.25 times the punch; with
        // back 0 the negative ones become zero.
        offsets.push_back(i % 2 == 0 ? punch * amplitude : -punch * (amplitude * back));
    }
    return offsets;
}

std::vector<Vector3> OffsetTween::ShakeOffsets(float duration, Vector3 strength, int vibrato,
                                               float randomness, bool fadeOut) {
    const int swings = SwingCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    Vector3 direction = Random::OnUnitSphere();
    for (int i = 0; i < swings - 1; ++i) {
        // Turns the unscaled direction, so a strength of 0 on one axis does not distort the next
        // jolt's angle.
        if (i > 0)
            direction = TurnAside(-direction, Random::Range(-spread, spread));
        const float amplitude =
            fadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1) : 1.0f;
        offsets.push_back(Vector3::Scale(direction, strength) * amplitude);
    }
    return offsets;
}

void OffsetTween::Startup() {
    if (_getter)
        _base = _getter();
}

void OffsetTween::Draw(float eased, int /*loop*/) {
    // Equal time per swing, eased within each so the value turns round smoothly.
    const int segments = static_cast<int>(_points.size()) - 1;
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At eased 1, along equals segments, so the index is held at the last segment and f becomes 1.
    // With 4 segments, 0.6 gives 2.4: segment 2, 0.4 of the way before easing.
    const int i = std::min(static_cast<int>(along), segments - 1);
    const float f = Evaluate(Ease::InOutSine, along - static_cast<float>(i));
    const Vector3 offset = Vector3::LerpUnclamped(_points[i], _points[i + 1], f);
    if (_setter)
        _setter(_base + offset);
}

}  // namespace tuvelo
