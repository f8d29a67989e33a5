#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"

namespace tuvelo {

class VirtualAdService;

/// The panel that stands in for a rewarded video in the ad manager's test mode. The manager
/// shows it and stops game time; its two buttons (bound by the scene assembly) resume time
/// and hide it, one paying the reward and one not. Buttons work at any time scale.
class FakeRewardedAd : public Component {
public:
    /// Raises the reward; set by the scene assembly.
    VirtualAdService* virtualAdService = nullptr;
    /// The in-game ID of the placement the panel stands in for.
    std::string placementID;

    void PlacemenID(std::string id) { placementID = std::move(id); }

    /// The watch button: time runs again, the reward for `placementID` is raised, the panel
    /// hides.
    void CompleteWatch();
    /// The skip button: time runs again and the panel hides, with no reward.
    void UncompleteWatch();
};

}  // namespace tuvelo
