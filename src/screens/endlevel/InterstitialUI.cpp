#include "screens/endlevel/InterstitialUI.h"

#include "ads/AdManager.h"
#include "core/GameManager.h"

namespace tuvelo {

void InterstitialUI::OnEnable() {
    AdManager* ads = AdManager::Instance();
    if (ads != nullptr) {
        auto handler = [this](const std::string& id) { HandleAdPlaying(id); };
        _adSubs += ads->AddToOnClose(handler);
        // The ad service reports a failed show here, with the placement's in-game ID.
        _adSubs += ads->AddToOnProblem(handler);
    }
    if (ads != nullptr && ads->IsAdLoaded(AdManager::Interstitial)) {
        StartRoutine(WaitAndPlay());
    } else {
        HandleAdPlaying(AdManager::Interstitial);
    }
}

void InterstitialUI::OnDisable() {
    _adSubs.Clear();
}

Routine InterstitialUI::WaitAndPlay() {
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    AdManager* ads = AdManager::Instance();
    // Gone since the screen opened: nothing will close, so go on as with nothing loaded.
    if (ads == nullptr || !ads->IsAdLoaded(AdManager::Interstitial)) {
        HandleAdPlaying(AdManager::Interstitial);
        co_return;
    }
    ads->Show(AdManager::Interstitial, false);
}

void InterstitialUI::HandleAdPlaying(const std::string& id) {
    if (id != AdManager::Interstitial)
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::LOAD);
}

}  // namespace tuvelo
