/*
 * Keeps one screen of the `uis` table active to match the game state. The switch is driven from
 * two sides, the state-change event and the per-frame update, and both look up a row with `Find`
 * and hand it to `ShowOnly`. `Error` and `ExecuteSettings` work the other way round: they note the
 * present state for the screen they open, then ask the manager for the new one.
 */
#include "screens/switcher/UIController.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/ui/RectTransform.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/ErrorUI.h"
#include "screens/switcher/LoadScreenUI.h"
#include "screens/switcher/SettingsUI.h"

namespace tuvelo {

Event<> UIController::OnTutorialBegan;
static StaticReset gReset{[] { UIController::OnTutorialBegan.Clear(); }};

GameObject* UIState::Object() const {
    return UI ? &UI->Object() : nullptr;
}

void UIController::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &UIController::HandleStateChange);
}

void UIController::OnDisable() {
    _subs.Clear();
}

void UIController::Update() {
    ChangeActiveUI();
}

// The result points into `uis`, so it must not be kept across a change to that vector.
const UIState* UIController::Find(AppState state) const {
    for (const UIState& entry : uis) {
        if (entry.state == state)
            return &entry;
    }
    return nullptr;
}

// Two rows may share one object, so the loop compares objects as well as rows. If the rows for
// LOAD and SETTINGS both hold object A, showing LOAD leaves A on; without the second test the
// SETTINGS row would switch it off again.
void UIController::ShowOnly(const UIState& shown) {
    if (GameObject* o = shown.Object())
        o->SetActive(true);
    for (const UIState& entry : uis) {
        GameObject* o = entry.Object();
        if (&entry != &shown && o && o != shown.Object())
            o->SetActive(false);
    }
}

void UIController::HandleStateChange(AppState state) {
    const UIState* entry = Find(state);
    if (!entry) {
        Log::Error(EnumName(state) + " Not Found!");
        return;
    }
    ShowOnly(*entry);
}

void UIController::ChangeActiveUI() {
    GameManager* manager = GameManager::Instance();
    if (!manager)
        return;
    if (manager->State == AppState::TUTORIAL && OnTutorialBegan.HasSubscribers()) {
        OnTutorialBegan.Raise();
        return;
    }
    // A state without a row leaves the screens as they are. It is not logged here, since that
    // would repeat each frame; `HandleStateChange` logs it once per change.
    if (const UIState* entry = Find(manager->State))
        ShowOnly(*entry);
}

void UIController::Error(const std::string& message, std::function<void()> afterClose) {
    GameManager* manager = GameManager::Instance();
    if (!errorUI || !manager) {
        Log::Error("cannot show the message \"" + message + "\": no message screen is set");
        return;
    }
    // A second message over an open dialog keeps the state from before the first one, so
    // closing it still leads back out of ERROR.
    const AppState before =
        manager->State == AppState::ERROR ? errorUI->beforErrorState : manager->State;
    // `before` has to be read ahead of this call: opened from PLAY it holds PLAY, while a later
    // read could already give ERROR.
    manager->ChangeStateTo(AppState::ERROR);
    errorUI->ShowError(message, before, std::move(afterClose));
}

void UIController::ExecuteSettings() {
    const UIState* entry = Find(AppState::SETTINGS);
    SettingsUI* settings =
        entry && entry->Object() ? entry->Object()->GetComponent<SettingsUI>() : nullptr;
    GameManager* manager = GameManager::Instance();
    if (!settings || !manager)
        return;
    settings->SetPreviousState(manager->State);
    manager->ChangeStateTo(AppState::SETTINGS);
}

void UIController::RunCrossFade(std::function<void()> inMiddle) {
    if (!crossFade) {
        Log::Error("cannot cross-fade: no overlay is set; running its middle step at once");
        // The middle step carries the caller's work, so it runs even when there is nothing to
        // cover the screen with.
        if (inMiddle)
            inMiddle();
        return;
    }
    crossFade->Object().SetActive(true);
    crossFade->Run(std::move(inMiddle));
}

GameObject* UIController::loadScreen() const {
    const UIState* entry = Find(AppState::LOAD);
    return entry ? entry->Object() : nullptr;
}

LoadScreenUI* UIController::LoadScreen() const {
    GameObject* screen = loadScreen();
    return screen ? screen->GetComponent<LoadScreenUI>() : nullptr;
}

}  // namespace tuvelo
