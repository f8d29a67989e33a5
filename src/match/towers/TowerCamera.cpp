/*
 * Turns the tower height into a camera position and pitch. Update projects the height through the
 * three projectors built in Awake, then either writes the result straight to the transform or
 * starts a glide towards it. A glide raises _inTween and its completion lowers it; in between,
 * Update leaves the transform alone.
 */
#include "match/towers/TowerCamera.h"

#include "match/towers/Tower.h"
#include "match/towers/TowerBlock.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace tuvelo {

void TowerCamera::Awake() {
    _zOffsetRangeProjector = RangeProjector(yMoveRange, zPositionOffsetRange);
    _yOffsetRangeProjector = RangeProjector(yMoveRange, yPositionOffsetRange);
    _xRotationRangeProjector = RangeProjector(yMoveRange, xRotationRange);
}

void TowerCamera::OnDestroy() {
    TowerBlock::ForgetTowerCamera(this);
}

void TowerCamera::Update() {
    if (_inTween)
        return;
    const float height = Tower::TowerHeight();
    const float yOffset = _yOffsetRangeProjector.Project(height);
    const float z = _zOffsetRangeProjector.Project(height);
    const float pitch = _xRotationRangeProjector.Project(height);

    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 euler = transform.EulerAngles();
    // The y offset is added to the height, while z is used as it comes: height 10 with a projected
    // offset of 3 gives y 13.
    const Vector3 targetPosition{position.x, height + yOffset, z};
    const Vector3 targetEuler{pitch, euler.y, euler.z};
    // Only the distance in position decides; the pitch follows the same way.
    if (Vector3::Distance(targetPosition, position) <= kSnapDistance) {
        transform.SetPosition(targetPosition);
        transform.SetEulerAngles(targetEuler);
        return;
    }
    _tween.Kill();
    _inTween = true;
    TweenManager& tweens = Tweens();
    _tween = tweens.Sequence();
    _tween
        .Append(TransformTweens::Move(tweens, transform, targetPosition, kGlideSeconds)
                    .SetEase(Ease::OutSine))
        .Join(TransformTweens::Rotate(tweens, transform, targetEuler, kGlideSeconds)
                  .SetEase(Ease::OutSine))
        .SetOwner(this)
        .OnComplete([this] { _inTween = false; });
}

}  // namespace tuvelo
