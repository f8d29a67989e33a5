/*
 * Behaviour of the chest room and the daily reward screen. The daily reward runs in a loop of
 * calls: activation fills the screen from the schedule, Claim records the day and starts the coin
 * flight, and the event that the coins have disappeared calls Close, which changes to the main
 * menu. The amount of today's reward decides which controls show, with 0 meaning that nothing is
 * left to claim.
 */
#include "screens/economy/RewardScreens.h"

#include "core/GameManager.h"
#include "effects/rewards/GetCoinEffect.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/chests/DailyReward.h"
#include "screens/widgets/UIUtilites.h"

namespace tuvelo {

void ChestRoomUI::OnEnable() {
    if (showMoreClear != nullptr)
        showMoreClear->Object().SetActive(true);
    for (Image* chest : chests) {
        if (chest == nullptr)
            continue;
        chest->SetEnabled(true);
        const auto children = chest->Object().Children();
        if (children.empty())
            continue;
        Transform& first = children.front()->GetTransform();
        first.SetLocalScale(Vector3::One() * 0.5f);
        // The position is set, not added to, so repeated activations don't move the picture
        // further each time.
        first.SetPosition(imageOffset);
    }
}

void ChestRoomUI::Start() {
    if (GameManager* manager = GameManager::Instance())
        gameState = &manager->GetGameState();
}

void ChestRoomUI::GetMoreKey() {
    if (getMoreKeyButton != nullptr)
        getMoreKeyButton->Object().SetActive(false);
}

void DailyRewardUI::OnEnable() {
    // Subscribed even without a schedule, since the screen also works with values given directly
    // to InitiaizeDailyRewardUI. While the screen is enabled, it closes on this event whichever
    // effect raised it.
    _subs += GetCoinEffect::OnCoinsDisapear.Subscribe([this] { Close(); });
    if (schedule == nullptr)
        return;
    InitiaizeDailyRewardUI(schedule->TodayReward(), schedule->TomorrowReward());
    if (streakText != nullptr) {
        // Days 0 and 1 are no streak yet and get the general line; day 2 reads "Day 2 in a row".
        const int day = schedule->StreakDay();
        streakText->text =
            day <= 1 ? "Come back every day for more" : "Day " + std::to_string(day) + " in a row";
    }
}

void DailyRewardUI::OnDisable() {
    _subs.Clear();
}

void DailyRewardUI::InitiaizeDailyRewardUI(int todayRewardValue, int tommorowRewaryValue) {
    if (currentRewardValue != nullptr)
        currentRewardValue->text = std::to_string(todayRewardValue);
    if (nextRewardValue != nullptr)
        nextRewardValue->text = std::to_string(tommorowRewaryValue);
    // Claim and close exclude each other: a reward of 50 shows claim and hides close, 0 does the
    // reverse.
    const bool gift = todayRewardValue != 0;
    if (today != nullptr)
        today->SetActive(gift);
    if (claim != nullptr)
        claim->Object().SetActive(gift);
    if (close != nullptr)
        close->Object().SetActive(!gift);
    if (claimedText != nullptr)
        claimedText->Object().SetActive(!gift);
    todayGift = todayRewardValue;
}

void DailyRewardUI::Claim() {
    // The button's own active flag guards against a second claim: it is switched off below as soon
    // as the coins are taken.
    if (claim == nullptr || !claim->Object().ActiveSelf())
        return;
    // The day is recorded in the same step as the coins are paid: a claim is never lost
    // and never paid twice.
    const int coins = schedule != nullptr ? schedule->Claim() : todayGift;
    claim->Object().SetActive(false);
    // Reached when the schedule pays nothing although the button was showing. Filling the screen
    // again with 0 brings up the close button, as no coins will fly to close it.
    if (coins <= 0) {
        Log::Warning("daily reward: today's reward was already claimed");
        InitiaizeDailyRewardUI(0, schedule != nullptr ? schedule->TomorrowReward() : 0);
        return;
    }
    const Vector2 from = claim->Object().GetComponent<RectTransform>()->ScreenPosition();
    GameManager* manager = GameManager::Instance();
    GameState* state = manager != nullptr ? &manager->GetGameState() : nullptr;
    // After a successful claim the close button stays hidden, so leaving the screen rests on the
    // coin event subscribed in OnEnable.
    StartRoutine(UIUtilites::AddCoinsButton({from.x, from.y, 10}, coins, state, nullptr, wallet));
}

void DailyRewardUI::Close() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::MAIN_MENU);
}

}  // namespace tuvelo
