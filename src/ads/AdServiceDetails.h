#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ads/PlacementDetails.h"

namespace tuvelo {

/// A service's account with the ad network and its placements, as the content gives them.
struct AdServiceDetails {
    bool on = true;
    /// The account key with the ad network; content, never written into code or logs.
    std::string gameID;
    std::vector<PlacementDetails> placementDetails;
    /// The ad server a network service speaks to ("http://127.0.0.1:8765"); empty for others.
    std::string serverUrl;

    bool On() const { return on; }
    const std::string& GameID() const { return gameID; }
    std::size_t AdCount() const { return placementDetails.size(); }

    /// The placement at `index`, or none.
    const PlacementDetails* Item(std::size_t index) const;
    /// The first placement named `inGameID`, or none with the editor error "\"<id>\" Not Found!".
    const PlacementDetails* Item(std::string_view inGameID) const;
    /// The first placement whose network ID is `inServiceID`, or none.
    const PlacementDetails* FindByInServiceID(std::string_view inServiceID) const;
};

}  // namespace tuvelo
