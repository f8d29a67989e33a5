#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/tween/ValueTween.h"

namespace tuvelo {

/// Swings a vector value around its start through a list of offsets and back to exactly the
/// start: the shape of punches and shakes. The offsets are fixed when the tween is made.
class OffsetTween : public Tween {
public:
    OffsetTween(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> offsets);

    /// A punch towards `punch` and back, springing `vibrato` times a second; `elasticity` in
    /// [0, 1] is how far each swing goes past the start.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato,
                                             float elasticity);
    /// Random jolts of up to `strength` per axis, `vibrato` a second, each turned from the
    /// opposite of the last by at most `randomness` degrees; with `fadeOut` they die down.
    /// Draws from the shared Random, so a seeded run repeats.
    static std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato,
                                             float randomness, bool fadeOut);

protected:
    void Startup() override;
    void Draw(float eased, int loop) override;

private:
    Getter<Vector3> _getter;
    Setter<Vector3> _setter;
    std::vector<Vector3> _points;  ///< Zero, the offsets, zero.
    Vector3 _base;
};

}  // namespace tuvelo
