#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdServices.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// Makes an empty service of one kind; the loader fills in its ID and details.
using AdServiceFactory = std::function<std::shared_ptr<AdService>()>;
/// Service kinds by the name `ads.json` gives them in "type".
using AdServiceTypes = std::map<std::string, AdServiceFactory, std::less<>>;

/// The kinds this folder knows: "virtual" (the test service) and "network" (the ad network,
/// at the service's "url").
AdServiceTypes DefaultAdServiceTypes();

/// What `ads.json` holds: the ad manager's test-mode switch and the services to pick from.
/// Lives for the whole run: the ad manager and the panel point into it.
struct AdsContent {
    bool fakeAd = false;
    AdServices services{"ad services"};
};

/// Checks every value; a refusal reads "ads.json: /services/0/placements/3/kind: ...". Nothing is
/// logged here.
Result<std::unique_ptr<AdsContent>> ReadAdsContent(const ContentFile& file,
                                                   const AdServiceTypes& types);
/// Loads `ads.json` below `root`; null, with one error line, when it is broken.
std::unique_ptr<AdsContent> LoadAdsContent(const AdServiceTypes& types = DefaultAdServiceTypes(),
                                           std::string_view relativePath = "ads.json",
                                           const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
