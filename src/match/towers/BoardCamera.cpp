#include "match/towers/BoardCamera.h"

#include "match/players/Score.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"

namespace tuvelo {

void BoardCamera::OnEnable() {
    _subs += Score::AddScoreEffect.Subscribe(this, &BoardCamera::HandleAddScoreEffect);
}

void BoardCamera::OnDisable() {
    _subs.Clear();
}

void BoardCamera::HandleAddScoreEffect(int level) {
    if (level <= 0)
        return;
    Camera* main = Camera::Main(GetScene());
    if (main == nullptr)
        return;
    // The ladder's steps come 0.5 s apart and may overlap: a shake that cuts another keeps the
    // first one's starting place, so the camera always comes home.
    if (!_tween.IsActive())
        _home = GetTransform().Position();
    _tween.Kill();
    _tween = TransformTweens::ShakePosition(Tweens(), main->GetTransform(), duration, strength,
                                            vibrato, kRandomness, true)
                 .SetOwner(this)
                 .OnKill([this] { GetTransform().SetPosition(_home); });
}

}  // namespace tuvelo
