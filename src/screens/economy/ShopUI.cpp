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
}

void ShopUI::Update() {
    if (heartTitle == nullptr || notepad == nullptr)
        return;
    const bool full = notepad->GetMessageInt("hearts", 0) >= kMostHearts;
    heartTitle->text = full ? "Hearts full" : "A heart";
}

void ShopUI::BuyHeart() {
    if (heartBuyer == nullptr || notepad == nullptr)
        return;
    const int coins = notepad->GetMessageInt(heartBuyer->key, 0);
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
    StopAllRoutines();
    StartRoutine(HideMessageAfter(messageSeconds));
}

Routine ShopUI::HideMessageAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    if (message != nullptr)
        message->SetActive(false);
}

}  // namespace tuvelo
