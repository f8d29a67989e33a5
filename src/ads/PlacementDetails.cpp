/*
 * Keeps a placement's optional map of extra strings: adding creates it, while reads, deletes and
 * updates treat an absent map just like a missing key.
 */
#include "ads/PlacementDetails.h"

#include "platform/Log.h"

namespace tuvelo {

void PlacementDetails::AddOtherData(std::string key, std::string data) {
    if (!otherData)
        otherData.emplace();
    (*otherData)[std::move(key)] = std::move(data);
}

std::string PlacementDetails::ReadOtherData(std::string_view key) const {
    if (otherData) {
        // The map's transparent `std::less<>` lets `find` compare the view directly, without
        // building a temporary string.
        if (auto it = otherData->find(key); it != otherData->end())
            return it->second;
    }
    Log::WarningInEditor(std::string(key) + " NOT FOUND in " + id);
    return "";
}

bool PlacementDetails::OtherDataContainKey(std::string_view key) const {
    return otherData && otherData->find(key) != otherData->end();
}

bool PlacementDetails::DeleteOtherData(std::string_view key) {
    if (!otherData)
        return false;
    auto it = otherData->find(key);
    if (it == otherData->end())
        return false;
    // Erasing the last entry leaves an empty map, not an absent one; lookups answer the same for
    // both.
    otherData->erase(it);
    return true;
}

bool PlacementDetails::UpdateOtherData(std::string_view key, std::string newValue) {
    if (!otherData)
        return false;
    auto it = otherData->find(key);
    if (it == otherData->end())
        return false;
    it->second = std::move(newValue);
    return true;
}

}  // namespace tuvelo
