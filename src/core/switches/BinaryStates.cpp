/*
 * Drives two-state controls and binds one of them to the saved vibration setting. A change updates
 * the visuals, then the setter, then the stored state, which the next click inverts. The delegates
 * must be in place before Start runs, which is why the vibration switch assigns them in Awake.
 */
#include "core/switches/BinaryStates.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace tuvelo {

void BinaryStates::Start() {
    if (GetState)
        ChangeState(GetState());
    else
        ChangeButtonSprite(state);
}

void BinaryStates::ChangeState(bool newState) {
    ChangeButtonSprite(newState);
    if (SetState)
        SetState(newState);
    else
        Log::Error(Object().Name() + ": a two-state control without a setter keeps its value");
    state = newState;
}

void BinaryStates::ChangeState() {
    ChangeState(!state);
}

void BinaryStates::ChangeButtonSprite(bool newState) {
    const auto& sprite = newState ? enableSprite : disableSprite;
    // A missing sprite leaves the current picture as it is.
    if (buttonSprite != nullptr && sprite != nullptr)
        buttonSprite->sprite = sprite;
    if (enableObject != nullptr)
        enableObject->SetActive(newState);
    if (disableObject != nullptr)
        disableObject->SetActive(!newState);
}

void Vibration::Awake() {
    GetState = &Vibration::GetVibrationState;
    // The lambda holds `this`, so it is valid only as long as this component.
    SetState = [this](bool newState) { SetVibrationState(newState); };
}

bool Vibration::GetVibrationState() {
    GameManager* manager = GameManager::Instance();
    // Without a game manager the switch reads as off.
    return manager != nullptr && manager->GetGameState().VibrationOn;
}

void Vibration::SetVibrationState(bool newState) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return;
    manager->GetGameState().VibrationOn = newState;
    manager->GetGameState().Save();
    if (infoCenter != nullptr)
        infoCenter->Add("vibration state", newState ? "True" : "False", false);
}

}  // namespace tuvelo
