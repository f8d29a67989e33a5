/*
 * Sells hearts for coins and reports the outcome. BuyHeart either shows a refusal, which a routine
 * hides again, or refreshes the counters; the "+1" isn't triggered there but by Update, which
 * compares the heart count with that of the frame before.
 */
#include "screens/economy/ShopUI.h"

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/currency/GameCurrencyUser.h"
#include "screens/widgets/CounterUI.h"

namespace tuvelo {
namespace {
constexpr int kMostHearts = 5;
}  // namespace

void ShopUI::OnEnable() {
    if (message != nullptr)
        message->SetActive(false);
    if (heartGained != nullptr)
        heartGained->SetActive(false);
    // Taking the current count as the baseline keeps hearts gained while the shop was closed from
    // popping up on opening.
    _heartsSeen = notepad != nullptr ? notepad->GetMessageInt("hearts", 0) : 0;
}

void ShopUI::Update() {
    if (notepad == nullptr)
        return;
    const int hearts = notepad->GetMessageInt("hearts", 0);
    if (hearts > _heartsSeen && heartGained != nullptr) {
        heartGained->SetActive(false);  // a pop still showing starts again
        heartGained->SetActive(true);
    }
    // Stored on a fall too: after going from 4 to 3, the next rise to 4 pops again.
    _heartsSeen = hearts;
    if (heartTitle != nullptr)
        heartTitle->text = hearts >= kMostHearts ? "Hearts full" : "A heart";
}

void ShopUI::BuyHeart() {
    if (heartBuyer == nullptr || notepad == nullptr)
        return;
    const int coins = notepad->GetMessageInt(heartBuyer->key, 0);
    // Tested before Buy, so full hearts never cost coins.
    if (notepad->GetMessageInt("hearts", 0) >= kMostHearts) {
        ShowMessage("Your hearts are full: no need to buy one.");
        return;
    }
    if (!heartBuyer->Buy()) {
        ShowMessage("Not enough coins: a heart costs " + std::to_string(heartBuyer->buyPrice) +
                    " and you have " + std::to_string(coins) + ".");
        return;
    }
    for (CounterUI* counter : counters)
        counter->UpdateCounter();
}

void ShopUI::ShowMessage(const std::string& text) {
    if (message == nullptr)
        return;
    if (messageText != nullptr)
        messageText->text = text;
    message->SetActive(true);
    // Drops the previous hide timer: with 2.5 seconds, a second message at second 2 stays until
    // 4.5 instead of vanishing at 2.5. It stops every routine of this component, so any routine
    // added later would be stopped too.
    StopAllRoutines();
    StartRoutine(HideMessageAfter(messageSeconds));
}

Routine ShopUI::HideMessageAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    if (message != nullptr)
        message->SetActive(false);
}

}  // namespace tuvelo
