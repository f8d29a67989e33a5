#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdService.h"
#include "core/lists/BaseAssetList.h"

namespace tuvelo {

/// The ad services the game may pick from, in content order. The list's cursor stands on the
/// service the ad manager picked.
class AdServices : public BaseAssetList<std::shared_ptr<AdService>> {
public:
    using BaseAssetList::BaseAssetList;
    using BaseAssetList::Item;

    std::string selectedServiceID;
    const std::string& SelectedServiceID() const { return selectedServiceID; }

    /// The first service whose ID is `id`, or none.
    AdService* Item(std::string_view id) const;
    /// The services' IDs in list order.
    std::vector<std::string> GetIDs() const;
};

}  // namespace tuvelo
