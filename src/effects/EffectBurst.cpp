/*
 * Builds one tween sequence per activation out of the child objects and the public timing and size
 * values. A move and a shrink tween per piece run side by side inside it, and its completion
 * deactivates the object, which brings OnDisable and the kill of the handle.
 */
#include "effects/EffectBurst.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

void EffectBurst::OnEnable() {
    _tween.Kill();
    _tween = Tweens().Sequence().SetOwner(this);
    for (GameObject* piece : Object().Children()) {
        Transform& t = piece->GetTransform();
        // Pieces are reset first because an earlier run left them moved out and scaled to zero.
        t.SetLocalPosition(Vector3::Zero());
        t.SetLocalScale(Vector3::One() * pieceSize);
        t.SetLocalRotation(Random::RotationUniform());
        const Vector3 away = Random::OnUnitSphere() * spread;
        _tween.Insert(0, TransformTweens::MoveLocal(Tweens(), t, away, lifetime)
                             .SetEase(Ease::OutCubic)
                             .SetOwner(this));
        _tween.Insert(0, TransformTweens::Scale(Tweens(), t, 0.0f, lifetime)
                             .SetEase(Ease::InQuad)
                             .SetOwner(this));
    }
    // A burst without pieces still lasts its lifetime, so the pool turns the same way.
    if (Object().ChildCount() == 0)
        _tween.AppendInterval(lifetime);
    _tween.OnComplete([this] { Object().SetActive(false); });
}

void EffectBurst::OnDisable() {
    _tween.Kill();
}

}  // namespace tuvelo
