/*
 * Looks services up by ID and lists their IDs, both tolerating null entries in the list.
 */
#include "ads/AdServices.h"

namespace tuvelo {

AdService* AdServices::Item(std::string_view id) const {
    for (const auto& service : _list) {
        if (service && service->ID() == id)
            return service.get();
    }
    return nullptr;
}

std::vector<std::string> AdServices::GetIDs() const {
    std::vector<std::string> ids;
    ids.reserve(_list.size());
    // A null entry gives an empty string, so positions still match the list's indices.
    for (const auto& service : _list)
        ids.push_back(service ? service->ID() : std::string());
    return ids;
}

}  // namespace tuvelo
