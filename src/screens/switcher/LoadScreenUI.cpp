/*
 * Turns two rings at a speed that rises and falls between two bounds, and fades the screen out on
 * request. Update moves the rings and then the speed, while FadeOut lowers the alpha that OnEnable
 * sets back to 1.
 */
#include "screens/switcher/LoadScreenUI.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {
namespace {

// Adds a turn about Z to the present rotation, so calls accumulate from frame to frame.
void Turn(Transform* t, float degrees) {
    if (!t)
        return;
    t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(0, 0, degrees));
}

void Paint(const GameObject* o, Color c) {
    if (!o)
        return;
    if (auto* image = o->GetComponent<Image>())
        image->color = c;
}

}  // namespace

void LoadScreenUI::OnEnable() {
    canvasGroup = Object().GetComponent<CanvasGroup>();
    if (canvasGroup)
        canvasGroup->alpha = 1;
}

void LoadScreenUI::Start() {
    currentRotationSpeed = rotationSpeedRange.Min();
}

void LoadScreenUI::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    Turn(clockwiseCircle, currentRotationSpeed * dt);
    Turn(counterClockwiseCircle, -currentRotationSpeed * dt);
    if (increasingTime) {
        // The bound is tested before the step, so the speed can pass it by less than one step:
        // with bounds 90 and 360 and a step of 100 it goes 90, 190, 290, 390 and then turns back.
        // The frame that flips the direction leaves the speed unchanged.
        if (currentRotationSpeed < rotationSpeedRange.Max()) {
            currentRotationSpeed += changeRotationSpeedAcceleration;
        } else {
            increasingTime = false;
        }
    } else {
        if (currentRotationSpeed > rotationSpeedRange.Min()) {
            currentRotationSpeed -= changeRotationSpeedAcceleration;
        } else {
            increasingTime = true;
        }
    }
}

void LoadScreenUI::FadeOut() {
    if (canvasGroup) {
        // Recolouring waits for the end of the fade, when alpha is 0 and the change of colours
        // can't be seen.
        UiTweens::Fade(Tweens(), *canvasGroup, 0, kFadeOutSeconds)
            .SetUpdate(true)
            .SetOwner(this)
            .OnComplete([this] { Recolor(); });
    }
    StartRoutine(Wait());
}

void LoadScreenUI::Recolor() {
    Paint(backGround, backGroundColor);
    for (Transform* ring : {clockwiseCircle, counterClockwiseCircle}) {
        if (!ring)
            continue;
        GameObject& o = ring->Object();
        Paint(&o, backGroundColor);
        Paint(o.Child(0), inRotateCircleNewColor);
    }
}

Routine LoadScreenUI::Wait() {
    co_await WaitForSeconds(1.0f);
}

}  // namespace tuvelo
