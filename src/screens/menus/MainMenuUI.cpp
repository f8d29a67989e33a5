/*
 * Runs the main menu's ad rewards, ad messages, coin button pulse and counter refresh. OnEnable
 * starts two routines: one waits for AdManager, subscribes and lets InitializeUI start the pulse
 * or wait for the ad to load; the other refreshes the counters. tweensStart tells whether the
 * pulse runs, and _adSubs holds the subscriptions that OnDisable drops.
 */
#include "screens/menus/MainMenuUI.h"

#include "ads/AdManager.h"
#include "ads/AdService.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {

void MainMenuUI::OnEnable() {
    tweensStart = false;
    StartRoutine(WaitForAdManager());
    StartRoutine(ReannounceCounters());
}

void MainMenuUI::OnDisable() {
    _adSubs.Clear();
    getMoreCoinButtonTween.Kill();
}

Routine MainMenuUI::WaitForAdManager() {
    // The manager may not exist yet when the menu opens, so this asks again each frame; the
    // dereference below relies on it.
    while (AdManager::Instance() == nullptr)
        co_await WaitForFrames(1);
    AdManager& ads = *AdManager::Instance();
    _adSubs += ads.SetOnWatchComplete([this](const std::string& id) { HandleWatchComplete(id); });
    _adSubs += ads.AddToOnProblem([this](const std::string& error) { HandleProblem(error); });
    InitializeUI();
}

Routine MainMenuUI::ReannounceCounters() {
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    if (infoCenter == nullptr)
        co_return;
    // Adding 0 leaves the count as it is; the call is made for the announcement alone.
    infoCenter->AddIntMessage("hearts", 0, true);
    infoCenter->AddIntMessage("level", 0, true);
}

void MainMenuUI::InitializeUI() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr)
        return;
    if (ads->IsAdLoaded(AdManager::MoreCoin)) {
        StartUITweens();
        return;
    }
    _adSubs += ads->AddOnLoadComplete([this](const std::string& id) { HandleLoadedAd(id); });
}

void MainMenuUI::HandleLoadedAd(const std::string& placementID) {
    // tweensStart keeps a second load report from restarting a running pulse.
    if (placementID == AdManager::MoreCoin && !tweensStart)
        StartUITweens();
}

void MainMenuUI::StartUITweens() {
    if (coinButton == nullptr)
        return;
    // Must come before the scale is read and the flag set: killing a running pulse runs its
    // OnKill, which puts the scale back to rest and clears tweensStart. Read in mid-pulse, a scale
    // of 1.08 would become the new rest and the pulse would grow to about 1.17.
    getMoreCoinButtonTween.Kill();
    tweensStart = true;
    Transform* button = coinButton;
    const Vector3 rest = button->LocalScale();
    getMoreCoinButtonTween =
        TransformTweens::Scale(Tweens(), *button, rest * pulseScale, pulseDuration)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetOwner(this)
            .OnKill([this, button, rest] {
                tweensStart = false;
                button->SetLocalScale(rest);
            });
}

void MainMenuUI::GetMoreCoin() {
    if (AdManager* ads = AdManager::Instance())
        ads->Show(AdManager::MoreCoin, false);
    // OnKill gives the button its resting size back and clears tweensStart.
    getMoreCoinButtonTween.Kill();
}

void MainMenuUI::HandleWatchComplete(const std::string& placementID) {
    if (infoCenter == nullptr)
        return;
    if (placementID == AdManager::MoreCoin) {
        infoCenter->AddIntMessage("coins", 10, true);
    } else if (placementID == AdManager::MoreHeart) {
        infoCenter->AddIntMessage("hearts", 1, true);
    } else if (placementID == AdManager::MoreStar) {
        infoCenter->AddIntMessage("stars", 100, true);
    }
}

void MainMenuUI::HandleProblem(const std::string& error) {
    // The ad service reports a failed show by the placement's in-game ID; the player reads
    // the service's failure message instead.
    static_cast<void>(error);
    if (UIController* ui = UIController::Instance())
        ui->Error(std::string(AdService::errorMessage), [] {});
}

void MainMenuUI::LoadAd() {
    if (AdManager* ads = AdManager::Instance())
        static_cast<void>(ads->IsAdLoaded(AdManager::MoreCoin));
}

void MainMenuUI::ChangeStateToGallery() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::GALLERY);
}

}  // namespace tuvelo
