/*
 * Sends the play screen's buttons to the game manager as state changes, and turns a completed
 * "continue" ad into a passed level. It listens for ad results only after the ad manager exists,
 * and drops the subscription when disabled.
 */
#include "screens/menus/PlayUI.h"

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "screens/menus/LevelPass.h"

namespace tuvelo {

void PlayUI::OnEnable() {
    StartRoutine(WaitForAdManager());
}

void PlayUI::OnDisable() {
    _adSubs.Clear();
}

Routine PlayUI::WaitForAdManager() {
    // Looks again each frame, so the screen may be enabled before the ad manager is created.
    while (AdManager::Instance() == nullptr)
        co_await WaitForFrames(1);
    _adSubs += AdManager::Instance()->SetOnWatchComplete(
        [this](const std::string& id) { HandleOnWatchComplete(id); });
}

void PlayUI::ShowAd() {
    if (AdManager* ads = AdManager::Instance())
        ads->Show(AdManager::Continue, false);
}

void PlayUI::HandleOnWatchComplete(const std::string& inGameId) {
    GameManager* manager = GameManager::Instance();
    // Other rewarded ads are ignored here by their id. The manager is tested before the level is
    // raised, so no level is passed without the load that follows.
    if (inGameId != AdManager::Continue || manager == nullptr)
        return;
    // The note chooses the next field: raising only the saved level would replay this one.
    if (notepad != nullptr)
        PassLevel(*notepad);
    else
        manager->GetGameState().IncreaseLevel();
    manager->ChangeStateTo(AppState::LOAD);
}

void PlayUI::ResetLevel() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::LOAD);
}

void PlayUI::Pause() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::PAUSE);
}

}  // namespace tuvelo
