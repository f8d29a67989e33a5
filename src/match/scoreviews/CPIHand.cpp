/*
 * Each frame the hand graphic takes the mouse's screen position, then its tilt, and after that the
 * A and H keys start alpha tweens, which run on between updates.
 */
#include "match/scoreviews/CPIHand.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void CPIHand::Update() {
    const Input* input = GetScene().GetSystem<Input>();
    if (hand == nullptr || input == nullptr)
        return;
    if (RectTransform* rect = hand->Rect())
        rect->SetScreenPosition(input->MousePosition());
    const Vector3 tilt = input->GetMouseButton(0) ? Vector3{15, 0, 15} : Vector3::Zero();
    hand->GetTransform().SetLocalEulerAngles(tilt);
    if (input->GetKeyDown(Key::A))
        Fade(1.0f);
    if (input->GetKeyDown(Key::H))
        Fade(0.0f);
}

void CPIHand::Fade(float alpha) {
    // At most one fade may write the alpha: H pressed within 0.3 seconds of A replaces the running
    // tween.
    visibilityTween.Kill();
    visibilityTween = UiTweens::Fade(Tweens(), *hand, alpha, kFadeSeconds).SetOwner(this);
}

}  // namespace tuvelo
