/*
 * Handles two kinds of purchase paid from notepad balances. Both compare the balance with the
 * price before they write, so a refused purchase leaves the notes as they were, and both take the
 * price before they add the goods.
 */
#include "progression/currency/GameCurrencyUser.h"

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/notepad/Notepad.h"

namespace tuvelo {
namespace {
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(name);
}
}  // namespace

bool GameCurrencyUser::UseBudget() {
    if (currencyNotepad == nullptr)
        return false;
    // A missing note reads as 0, so any positive price is refused.
    const int value = currencyNotepad->GetMessageInt(currencyID, 0);
    if (value < price) {
        PlaySound("Faild");
        return false;
    }
    // Writes the whole new balance as text: 50 coins at a price of 20 store "30".
    currencyNotepad->Add(currencyID, std::to_string(value - price), messageByNotepad);
    if (bought && boughtNotepad != nullptr)
        boughtNotepad->AddIntMessage(boughtID, amount, false);
    BroadCast::BroadcastMessage("using game currency report", onSuccessMessage);
    return true;
}

bool BuyByCoin::Buy() {
    if (infoCenter == nullptr)
        return false;
    if (infoCenter->GetMessageInt(key, 0) < buyPrice) {
        PlaySound("Obstacle");
        return false;
    }
    infoCenter->AddIntMessage(key, -buyPrice, false);
    PlaySound("Get Coins");
    if (itemNotepad != nullptr)
        itemNotepad->AddIntMessage(buyItemKey, buyCount, false);
    return true;
}

}  // namespace tuvelo
