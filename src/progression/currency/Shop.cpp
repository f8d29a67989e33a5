/*
 * Turns finished rewarded ads into hearts, coins and stars on the notepad. The ad manager is
 * looked up only on enabling, so one that appears later is first heard at the next activation.
 */
#include "progression/currency/Shop.h"

#include "ads/AdManager.h"
#include "core/notepad/Notepad.h"

namespace tuvelo {

void Shop::OnEnable() {
    if (AdManager* ads = AdManager::Instance())
        _subs += ads->SetOnWatchComplete([this](const std::string& p) { HandleWatchComplete(p); });
    StartRoutine(RefreshHearts());
}

void Shop::OnDisable() {
    _subs.Clear();
}

Routine Shop::RefreshHearts() {
    // Two frame ends pass before the announcement, which gives displays enabled together with the
    // shop time to start listening.
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    // Adding nothing, announced, makes every heart display show the stored count.
    if (notepad != nullptr)
        notepad->AddIntMessage("hearts", 0, true);
}

void Shop::HandleWatchComplete(const std::string& placement) {
    if (notepad == nullptr || placement.empty())
        return;
    // The placements exclude each other, and one that matches none of them pays nothing.
    if (placement == AdManager::MoreHeart)
        notepad->AddIntMessage("hearts", 1, true);
    else if (placement == AdManager::MoreCoin)
        notepad->AddIntMessage("coins", 10, true);
    else if (placement == AdManager::MoreStar)
        notepad->AddIntMessage("stars", 100, true);
}

}  // namespace tuvelo
