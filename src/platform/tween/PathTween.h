#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/tween/ValueTween.h"

namespace tuvelo {

/// Moves a position along a Catmull-Rom curve from where it is at the start through the given
/// points, at an even speed. `resolution` samples per segment measure the curve's length.
class PathTween : public Tween {
public:
    PathTween(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> points,
              int resolution);

    /// The curve through `knots` at parameter `u`: knot k at u = k, the last at u = count - 1.
    static Vector3 CatmullRom(const std::vector<Vector3>& knots, float u);

protected:
    void Startup() override;
    void Draw(float eased, int loop) override;

private:
    Getter<Vector3> _getter;
    Setter<Vector3> _setter;
    std::vector<Vector3> _points;
    int _resolution;
    std::vector<Vector3> _knots;     ///< The start position, then the points.
    std::vector<float> _lengths;     ///< Curve length at each sample.
    std::vector<float> _parameters;  ///< Curve parameter of each sample.
};

}  // namespace tuvelo
