#pragma once

#include "core/utilities/Range.h"
#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// The camera that looks at the towers: it rises, comes nearer or goes back, and tilts as the
/// tallest tower grows, mapping that height from `yMoveRange` onto its three ranges. Small
/// corrections are taken at once; larger ones glide for half a second, during which it does
/// not look at the towers.
class TowerCamera : public Component {
public:
    /// World z of the camera, height above the tallest tower, and pitch in degrees.
    Range zPositionOffsetRange;
    Range yPositionOffsetRange;
    Range xRotationRange;
    /// The tower heights over which the camera moves.
    Range yMoveRange;

    /// Distance up to which the camera takes its target at once.
    static constexpr float kSnapDistance = 0.1f;
    static constexpr float kGlideSeconds = 0.5f;

    bool InTween() const { return _inTween; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    RangeProjector _zOffsetRangeProjector{{}, {}};
    RangeProjector _yOffsetRangeProjector{{}, {}};
    RangeProjector _xRotationRangeProjector{{}, {}};
    SequenceHandle _tween;
    bool _inTween = false;
};

}  // namespace tuvelo
