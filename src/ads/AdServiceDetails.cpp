/*
 * Finds a placement by position, in-game ID or network ID with a bounds check or a linear scan;
 * the pointers lead into placementDetails, so changing that vector can leave them dangling.
 */
#include "ads/AdServiceDetails.h"

#include "platform/Log.h"

namespace tuvelo {

const PlacementDetails* AdServiceDetails::Item(std::size_t index) const {
    return index < placementDetails.size() ? &placementDetails[index] : nullptr;
}

const PlacementDetails* AdServiceDetails::Item(std::string_view inGameID) const {
    for (const auto& p : placementDetails) {
        if (p.inGameID == inGameID)
            return &p;
    }
    // Only this lookup logs a miss; the other two return null silently.
    Log::ErrorInEditor("\"" + std::string(inGameID) + "\" Not Found!");
    return nullptr;
}

const PlacementDetails* AdServiceDetails::FindByInServiceID(std::string_view inServiceID) const {
    for (const auto& p : placementDetails) {
        if (p.id == inServiceID)
            return &p;
    }
    return nullptr;
}

}  // namespace tuvelo
