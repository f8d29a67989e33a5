#pragma once

#include <string>

#include "ads/AdService.h"

namespace tuvelo {

/// The test service: it reaches no ad network. In the ad manager's test mode its rewarded
/// placements are stood in for by the substitute panel (`FakeRewardedAd`), which pays through
/// `FireCompleteWatch`. Any show asked of the service itself cannot happen and is reported as a
/// problem, so a screen waiting on it (the interstitial between levels) goes on.
class VirtualAdService : public AdService {
public:
    /// What its shows do. `Panel`: as above. For tests and development (`--ads`): `None`,
    /// nothing ever loads; `Fill`, every show opens, pays a rewarded placement and closes after
    /// `fillSeconds` of game time; `Fail`, every show is reported as a problem.
    enum class Mode { Panel, None, Fill, Fail };

    std::string currentPlacement;
    Mode mode = Mode::Panel;
    float fillSeconds = 2.0f;

    void FireCompleteWatch(const std::string& inGameID) { OnWatchCompleted.Raise(inGameID); }
    /// The `rewarded` flag of the placement named `inGameID`; false (logged in the editor) for
    /// one the service does not list.
    bool IsRewardedPlacement(const std::string& inGameID) const;
    void Show(const std::string& inGameID) override;
    bool IsShowable(const std::string& inGameID) override;
};

}  // namespace tuvelo
