/*
 * Shows one entry of pickUpEffectDatas as a chain of tweens. StartEffect fills in text and
 * picture, grows the object and, after a short delay, calls Swing, which calls itself again as
 * each turn completes and finally shrinks the object. _inExecution blocks further starts from the
 * growth until the last swing is done.
 */
#include "effects/rewards/PickUpEffect.h"

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void PickUpEffect::StartEffect(const std::string& name) {
    if (_inExecution)
        return;
    const SpriteString* entry = nullptr;
    for (const SpriteString& data : pickUpEffectDatas) {
        if (data.text == name) {
            entry = &data;
            break;
        }
    }
    if (entry == nullptr)
        return;
    _inExecution = true;
    if (pickUpText != nullptr)
        pickUpText->text = entry->useText ? entry->text : std::string();
    if (pickUpImage != nullptr)
        pickUpImage->sprite = entry->image;
    Transform& t = GetTransform();
    t.SetLocalScale(Vector3::Zero());
    // _inExecution is cleared before the shrink runs, so an earlier shrink may still be working on
    // the same scale.
    _shrink.Kill();
    _grow = TransformTweens::Scale(Tweens(), t, 1.0f, growDuratoin)
                .SetEase(Ease::OutBounce)
                .SetOwner(this);
    Tweens()
        .Sequence()
        .AppendInterval(0.2f)
        .AppendCallback([this] { Swing(0, rotateAngle); })
        .SetOwner(this);
    Notepad::BroadcastMessage("pick up effect", "play confetti");
}

// With the defaults the turns go to 20, -16 and 12.8 degrees, and step 3 starts the shrink.
void PickUpEffect::Swing(int step, Vector3 angles) {
    if (step >= periodicRepeateCount) {
        _inExecution = false;
        _shrink = TransformTweens::Scale(Tweens(), GetTransform(), 0.0f, shrinkDuration)
                      .SetEase(Ease::Linear)
                      .SetOwner(this);
        return;
    }
    if (pickUpImage == nullptr) {
        // Without a picture the steps pass at once, straight to the shrink.
        Swing(step + 1, angles * -0.8f);
        return;
    }
    _swing =
        TransformTweens::RotateLocal(Tweens(), pickUpImage->GetTransform(), angles, rotateDuration)
            .SetEase(Ease::Linear)
            .SetOwner(this)
            .OnComplete([this, step, angles] { Swing(step + 1, angles * -0.8f); });
}

}  // namespace tuvelo
