#include "screens/menus/MainMenu.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"

namespace tuvelo {
namespace {

/// A click or a touch began in this frame (the first touch, or the mouse without touches), and
/// whether it came down on a widget. The tap's own point is tested, not a pointer left
/// elsewhere, so a touch on the open scene starts the level wherever the mouse rests.
bool TapBeganThisFrame(const Input& input, bool& overUi) {
    if (input.TouchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        overUi = input.IsTouchOverUi(touch.fingerId);
        return touch.phase == TouchPhase::Began;
    }
    overUi = input.IsPointerOverUi();
    return input.GetMouseButtonDown(0);
}

}  // namespace

void MainMenu::OnEnable() {
    gameStartBegined = false;
}

void MainMenu::Update() {
    if (GameCanStart())
        StartGame();
}

bool MainMenu::GameCanStart() const {
    const GameManager* manager = GameManager::Instance();
    const Input* input = GetScene().GetSystem<Input>();
    if (manager == nullptr || input == nullptr || gameStartBegined ||
        !manager->IsGameIn(AppState::MAIN_MENU)) {
        return false;
    }
    bool overUi = false;
    return TapBeganThisFrame(*input, overUi) && !overUi;
}

void MainMenu::StartGame() {
    StartBegin.Raise();
    gameStartBegined = true;
    StartRoutine(WaitAndChangeGameState(startDuration));
}

Routine MainMenu::WaitAndChangeGameState(float seconds) {
    co_await WaitForSeconds(seconds);
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::PLAY);
    // The menu's screen is hidden by now; a routine stopped while it runs still finishes
    // this step.
    SendStartLevelEvent();
}

void MainMenu::SendStartLevelEvent() {
    const GameManager* manager = GameManager::Instance();
    Analytics* analytics = manager != nullptr ? manager->analytics : nullptr;
    if (analytics == nullptr) {
        Log::Warning("MainMenu: no analytics client, the level start is not reported");
        return;
    }
    const std::string level = note != nullptr ? note->GetMessage("level", "") : "";
    analytics->ProgressionEvent(ProgressionStatus::Start, "Level_" + level);
}

}  // namespace tuvelo
