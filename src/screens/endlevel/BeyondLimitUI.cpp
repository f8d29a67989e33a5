/*
 * Handles the offer shown when a level runs beyond its limit. Activation reads the fail reason
 * from infoCenter, and that reason picks the panel and later the message broadcast after a watched
 * ad. Paying coins and watching an ad both end in GoOn, while restarting or leaving costs a heart
 * first.
 */
#include "screens/endlevel/BeyondLimitUI.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "screens/endlevel/FaildUI.h"
#include "screens/menus/LevelPass.h"
#include "screens/switcher/Toast.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {
namespace {
// These texts are compared with the stored "faild reason", so they must match what is written
// there letter for letter.
constexpr const char* kOutOfTime = "Out Of Time";
constexpr const char* kOutOfBox = "Out Of Box";

void ChangeState(AppState state) {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(state);
}
}  // namespace

void BeyondLimitUI::OnEnable() {
    faildReason = infoCenter != nullptr ? infoCenter->GetMessage("faild reason", "") : "";
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Faild");
    StartRoutine(WaitForAdManager());
    ShowReasonPanel();
}

void BeyondLimitUI::ShowReasonPanel() {
    const bool outOfBox = faildReason == kOutOfBox;
    if (outOfBox || faildReason == kOutOfTime) {
        if (box != nullptr)
            box->SetActive(outOfBox);
        if (time != nullptr)
            time->SetActive(!outOfBox);
    }
    // An entry in reasonPanels overrules the two built-in panels, even for "Out Of Time" or "Out
    // Of Box". A reason known to neither leaves the panels as they were.
    bool other = false;
    for (const ReasonPanel& r : reasonPanels)
        other = other || r.reason == faildReason;
    if (!other)
        return;
    for (const ReasonPanel& r : reasonPanels) {
        if (r.panel != nullptr)
            r.panel->SetActive(r.reason == faildReason);
    }
    if (box != nullptr)
        box->SetActive(false);
    if (time != nullptr)
        time->SetActive(false);
}

void BeyondLimitUI::GoOn() {
    // PassLevel comes before the state change, so whatever LOAD starts finds the notepad already
    // updated.
    if (infoCenter != nullptr)
        PassLevel(*infoCenter);
    ChangeState(AppState::LOAD);
}

void BeyondLimitUI::OnDisable() {
    _adSubs.Clear();
}

Routine BeyondLimitUI::WaitForAdManager() {
    // The ad manager may not exist yet when this screen is enabled, so the routine looks again
    // each frame and subscribes once it does.
    while (AdManager::Instance() == nullptr)
        co_await WaitForFrames(1);
    _adSubs += AdManager::Instance()->SetOnWatchComplete(
        [this](const std::string& id) { HandleOnWatchComplete(id); });
}

void BeyondLimitUI::DecreaseCoins() {
    if (infoCenter == nullptr)
        return;
    const int coins = infoCenter->GetMessageInt("coins", 0);
    // Having exactly the price is enough: at a prise of 100, 99 coins are refused and 100 leave 0.
    if (coins < prise) {
        Toast::Refuse("not enough coins: you have " + std::to_string(coins));
        return;
    }
    infoCenter->Add("coins", std::to_string(coins - prise), false);
    GoOn();
}

void BeyondLimitUI::HandleOnWatchComplete(const std::string& placement) {
    // Ads watched for other placements arrive here as well and must not continue the level.
    if (placement != AdManager::Continue)
        return;
    if (faildReason == kOutOfTime) {
        BroadCast::BroadcastMessage("using game currency report", "add 60 seconds");
    } else if (faildReason == kOutOfBox) {
        BroadCast::BroadcastMessage("using game currency report", "clearbox");
    }
    // Reached for other reasons too; they go on without a broadcast.
    GoOn();
}

void BeyondLimitUI::ChangeStateToPlay() {
    ChangeState(AppState::PLAY);
}

void BeyondLimitUI::RestartLevel() {
    if (infoCenter == nullptr)
        return;
    FaildUI::LoseHeart(*infoCenter);
    UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return;
    // Read after LoseHeart, so this asks whether a heart is left for the new try, not whether
    // there was one before.
    if (infoCenter->GetMessageInt("hearts", 0) > 0) {
        // PLAY is requested from the cross-fade's callback, after kPlayDelay, and LOAD before the
        // fade starts. The callbacks capture nothing and look up the managers again, so they hold
        // no pointer to this screen.
        ui->Error("-1", [] {
            ChangeState(AppState::LOAD);
            if (UIController* fade = UIController::Instance()) {
                fade->RunCrossFade([] {
                    if (GameManager* manager = GameManager::Instance())
                        manager->ExecuteAfter(FaildUI::kPlayDelay,
                                              [] { ChangeState(AppState::PLAY); });
                });
            }
        });
    } else {
        ui->Error("buy", [] { FaildUI::CrossFadeToLoad(); });
    }
}

void BeyondLimitUI::MainMenu() {
    if (infoCenter == nullptr)
        return;
    FaildUI::LoseHeart(*infoCenter);
    if (UIController* ui = UIController::Instance())
        ui->Error("-1", [] { FaildUI::CrossFadeToLoad(); });
}

}  // namespace tuvelo
