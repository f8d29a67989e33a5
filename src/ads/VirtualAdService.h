#pragma once

#include <string>

#include "ads/AdService.h"

namespace tuvelo {

/// The test service: it reaches no ad network. In the ad manager's test mode its rewarded
/// placements are stood in for by the substitute panel (`FakeRewardedAd`), which pays through
/// `FireCompleteWatch`. Any show asked of the service itself cannot happen and is reported as a
/// problem, so a screen waiting on it (the interstitial between levels) goes on. (Tests that
/// want ads that load, show or fail use the network service over an ad network in memory:
/// `--ads none|fill|fail`.)
class VirtualAdService : public AdService {
public:
    std::string currentPlacement;

    void FireCompleteWatch(const std::string& inGameID) { OnWatchCompleted.Raise(inGameID); }
    /// The `rewarded` flag of the placement named `inGameID`; false (logged in the editor) for
    /// one the service does not list.
    bool IsRewardedPlacement(const std::string& inGameID) const;
    void Show(const std::string& inGameID) override;
};

}  // namespace tuvelo
