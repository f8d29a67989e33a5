/*
 * Ends the substitute ad on either button: game time resumes first, one path raises the reward,
 * and the panel hides last.
 */
#include "ads/FakeRewardedAd.h"

#include "ads/VirtualAdService.h"
#include "core/Utilities.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tuvelo {

void FakeRewardedAd::CompleteWatch() {
    Utilities::Pause(false);
    // Without a service the reward is lost with an error, but the panel still closes.
    if (virtualAdService) {
        virtualAdService->FireCompleteWatch(placementID);
    } else {
        Log::Error("the substitute ad panel has no virtual ad service: \"" + placementID +
                   "\" pays nothing");
    }
    Object().SetActive(false);
}

void FakeRewardedAd::UncompleteWatch() {
    Utilities::Pause(false);
    Object().SetActive(false);
}

}  // namespace tuvelo
