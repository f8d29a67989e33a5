/*
 * Runs the base service's show, then reports an error for that placement; unlisted placements
 * count as not rewarded.
 */
#include "ads/VirtualAdService.h"

namespace tuvelo {

bool VirtualAdService::IsRewardedPlacement(const std::string& inGameID) const {
    const PlacementDetails* placement = adServiceDetails.Item(inGameID);
    return placement && placement->IsRewarded();
}

void VirtualAdService::Show(const std::string& inGameID) {
    AdService::Show(inGameID);
    ReportShowError(inGameID);
}

}  // namespace tuvelo
