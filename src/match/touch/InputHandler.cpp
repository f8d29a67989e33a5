/*
 * Runs two separate paths: finger-down events are passed on to one of two static events by whether
 * the finger is over the user interface, and a per-frame poll plays a click sound outside the PLAY
 * state. The relay is subscribed only while the component is enabled; the poll neither uses nor
 * raises those events.
 */
#include "match/touch/InputHandler.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"

namespace tuvelo {

Event<const GestureFinger&> InputHandler::OnClickOrTouch;
Event<const GestureFinger&> InputHandler::OnClickOrTouchOverGUI;

namespace {
StaticReset gReset{[] {
    InputHandler::OnClickOrTouch.Clear();
    InputHandler::OnClickOrTouchOverGUI.Clear();
}};
}  // namespace

void InputHandler::OnEnable() {
    _subs += Gestures::OnFingerDown.Subscribe(this, &InputHandler::HandleFingerTap);
}

void InputHandler::OnDisable() {
    _subs.Clear();
}

void InputHandler::HandleFingerTap(const GestureFinger& finger) {
    if (finger.isOverUi) {
        OnClickOrTouchOverGUI.Raise(finger);
    } else {
        OnClickOrTouch.Raise(finger);
    }
}

void InputHandler::Update() {
    const Input* input = GetScene().GetSystem<Input>();
    const GameManager* manager = GameManager::Instance();
    if (input == nullptr || manager == nullptr)
        return;
    const bool touched = input->TouchCount() > 0;
    if (!touched && !input->GetMouseButton(0))
        return;
    if (manager->IsGameIn(AppState::PLAY))
        return;
    // A press held for many frames clicks once, on its first. When there is a touch its phase
    // decides and the mouse is not asked.
    const bool firstFrame =
        touched ? input->GetTouch(0).phase == TouchPhase::Began : input->GetMouseButtonDown(0);
    if (!firstFrame)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Click");
}

}  // namespace tuvelo
