#include "ads/VirtualAdService.h"

#include "core/GameManager.h"

namespace tuvelo {

bool VirtualAdService::IsRewardedPlacement(const std::string& inGameID) const {
    const PlacementDetails* placement = adServiceDetails.Item(inGameID);
    return placement && placement->IsRewarded();
}

void VirtualAdService::Show(const std::string& inGameID) {
    AdService::Show(inGameID);
    if (mode != Mode::Fill) {
        ReportShowError(inGameID);
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        ReportShowError(inGameID);
        return;
    }
    OnOpen.Raise(inGameID);
    // The service lives for the run, longer than any scene the action runs in.
    manager->ExecuteAfter(fillSeconds, [this, inGameID] {
        if (IsRewardedPlacement(inGameID))
            OnWatchCompleted.Raise(inGameID);
        OnClose.Raise(inGameID);
    });
}

bool VirtualAdService::IsShowable(const std::string& inGameID) {
    if (mode == Mode::Panel)
        return AdService::IsShowable(inGameID);
    return mode != Mode::None;
}

}  // namespace tuvelo
