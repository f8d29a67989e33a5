#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tuvelo {

/// One placement of an ad service: the name the screens use, the ad network's own ID for it
/// and its kind. A placement that is neither rewarded nor a banner is an interstitial.
struct PlacementDetails {
    std::string inGameID;
    /// The ad network's ID of the placement (its zone).
    std::string id;
    bool rewarded = false;
    bool isBanner = false;
    bool IsLoaded = false;
    bool IsShowCompleted = false;
    /// Free extra values; absent until the first one is added.
    std::optional<std::map<std::string, std::string, std::less<>>> otherData;

    const std::string& InGameID() const { return inGameID; }
    const std::string& ID() const { return id; }
    bool IsRewarded() const { return rewarded; }
    bool IsBanner() const { return isBanner; }

    /// Sets or adds the entry, creating the values when absent.
    void AddOtherData(std::string key, std::string data);
    /// The value, or "" with an editor warning naming the key and this placement's ID.
    std::string ReadOtherData(std::string_view key) const;
    bool OtherDataContainKey(std::string_view key) const;
    /// False when the key is absent.
    bool DeleteOtherData(std::string_view key);
    /// False (nothing added) when the key is absent.
    bool UpdateOtherData(std::string_view key, std::string newValue);
    void ClearOtherData() { otherData.emplace(); }
};

}  // namespace tuvelo
