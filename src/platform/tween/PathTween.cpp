/*
 * Moves a Vector3 along a smooth curve through given points, at a pace set by travelled distance
 * rather than by knot. Startup reads the start value and samples the curve into matching tables of
 * length and parameter. Draw turns eased progress into a distance, looks up the parameter there
 * and sets the curve point, so Startup must run first.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>
#include <utility>

namespace tuvelo {

PathTween::PathTween(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> points,
                     int resolution)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _points(std::move(points)),
      _resolution(std::max(resolution, 1)) {}

Vector3 PathTween::CatmullRom(const std::vector<Vector3>& knots, float u) {
    const int count = static_cast<int>(knots.size());
    if (count == 0)
        return Vector3::Zero();
    if (count == 1)
        return knots[0];
    const int segments = count - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // At u = segments this stays on the last segment with t = 1, so knots[k + 1] exists.
    const int k = std::min(static_cast<int>(u), segments - 1);
    const float t = u - static_cast<float>(k);
    const Vector3 p1 = knots[k];
    const Vector3 p2 = knots[k + 1];
    // Exactly through the knots, whatever the polynomial rounds to there.
    if (t <= 0)
        return p1;
    if (t >= 1)
        return p2;
    // Beyond the ends the curve continues straight, mirroring the neighbour.
    const Vector3 p0 = k > 0 ? knots[k - 1] : p1 * 2 - p2;
    const Vector3 p3 = k + 2 < count ? knots[k + 2] : p2 * 2 - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

void PathTween::Startup() {
    _knots.clear();
    _knots.push_back(_getter ? _getter() : Vector3::Zero());
    _knots.insert(_knots.end(), _points.begin(), _points.end());
    // Both tables start with a zero entry for the first knot and grow together, so one index
    // serves both.
    _lengths.assign(1, 0.0f);
    _parameters.assign(1, 0.0f);
    const int segments = static_cast<int>(_knots.size()) - 1;
    Vector3 previous = _knots[0];
    for (int k = 0; k < segments; ++k) {
        for (int j = 1; j <= _resolution; ++j) {
            const float u =
                static_cast<float>(k) + static_cast<float>(j) / static_cast<float>(_resolution);
            const Vector3 point = CatmullRom(_knots, u);
            _lengths.push_back(_lengths.back() + Vector3::Distance(previous, point));
            _parameters.push_back(u);
            previous = point;
        }
    }
}

void PathTween::Draw(float eased, int /*loop*/) {
    if (!_setter)
        return;
    const float total = _lengths.back();
    // No points, or all at one spot: there is no length to divide up.
    if (_knots.size() < 2 || total <= 0) {
        _setter(_knots.empty() ? Vector3::Zero() : _knots.back());
        return;
    }
    // Clamping keeps overshooting eases on the path.
    const float distance = std::clamp(eased, 0.0f, 1.0f) * total;
    // The first sample at or beyond `distance`, then back along the straight piece before it.
    const auto it = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
    // Distance 0 finds entry 0; using at least 1 keeps i - 1 valid.
    const size_t i = std::max<size_t>(static_cast<size_t>(it - _lengths.begin()), 1);
    const float piece = _lengths[i] - _lengths[i - 1];
    const float f = piece > 0 ? (distance - _lengths[i - 1]) / piece : 1.0f;
    // With lengths 0, 4, 10 and parameters 0, 0.5, 1, progress 0.7 gives distance 7, f = 0.5 and u
    // = 0.75.
    const float u = _parameters[i - 1] + (_parameters[i] - _parameters[i - 1]) * f;
    _setter(eased >= 1 ? _knots.back() : CatmullRom(_knots, u));
}

}  // namespace tuvelo
