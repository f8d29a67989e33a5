/*
 * Tests an ID against a list of entries by a linear search that the list asset and the filter
 * share.
 */
#include "core/lists/IDList.h"

#include <algorithm>

namespace tuvelo {

namespace {

bool HasID(const std::vector<Acceptable>& entries, std::string_view id) {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Acceptable& entry) { return entry.ValidID() == id; });
}

}  // namespace

IDList::IDList(std::string listId, std::vector<std::string> ids)
    : BaseAssetList<Acceptable>(std::move(listId)) {
    _list.reserve(ids.size());
    for (std::string& id : ids) {
        _list.emplace_back(std::move(id));
    }
}

bool IDList::IsValid(std::string_view id) const {
    return HasID(_list, id);
}

bool Acceptables::IsValid(std::string_view id) const {
    // The flag selects one source alone: while it is set, the filter's own `list` is ignored, even
    // if `idList` is null.
    if (useIDList) {
        return idList != nullptr && idList->IsValid(id);
    }
    return HasID(list, id);
}

}  // namespace tuvelo
