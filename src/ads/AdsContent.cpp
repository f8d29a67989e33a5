/*
 * Turns the ads file into an AdsContent, or into one failure. ReadAdsContent walks the services,
 * ReadService makes each through the factory for its type, and ReadPlacement checks each
 * placement. Errors are recorded through the JSON readers rather than returned, so reading goes on
 * past a bad value and the validity checks decide when to stop. Content is handed out only if the
 * root reader is still valid at the end.
 */
#include "ads/AdsContent.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "ads/AdManager.h"
#include "ads/NetworkAdService.h"
#include "ads/VirtualAdService.h"
#include "platform/Log.h"
#include "platform/services/HttpAdNetworkClient.h"

namespace tuvelo {
namespace {

constexpr std::size_t kMaxServices = 16;
constexpr std::size_t kMaxPlacements = 64;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// "\"a\", \"b\", \"c\"".
template <typename Names>
std::string QuotedList(const Names& names) {
    std::string out;
    // Even an empty name adds two quotes, so `out` is empty only before the first name and no
    // separator is lost.
    for (const auto& name : names)
        out += (out.empty() ? "" : ", ") + Quoted(name);
    return out;
}

template <typename Names>
std::string OneOf(const Names& names) {
    return "one of " + QuotedList(names);
}

/// A text that is not empty; "" with the error recorded.
std::string NonEmpty(const JsonReader& reader, std::string_view what) {
    std::string text = reader.String();
    // Emptiness is tested only on a text that was read without error, so a wrong type is not also
    // reported as empty.
    if (reader.IsValid() && text.empty())
        reader.Fail("expected " + std::string(what) + ", not empty");
    return text;
}

PlacementDetails ReadPlacement(const JsonReader& entry, std::set<std::string>& seen) {
    entry.OnlyMembers({"inGameID", "id", "kind"});
    PlacementDetails p;
    const JsonReader inGameID = entry.Member("inGameID");
    p.inGameID = inGameID.String();
    const auto& names = AdManager::PlacementNames();
    if (inGameID.IsValid() && std::find(names.begin(), names.end(), p.inGameID) == names.end()) {
        inGameID.Fail("expected an in-game ID the game uses, " + OneOf(names));
    }
    // insert answers false for a name already in the set. ReadService starts a new set for each
    // service, so two services may use the same in-game ID, but one service may not use it twice.
    if (inGameID.IsValid() && !seen.insert(p.inGameID).second)
        inGameID.Fail("expected an in-game ID that no other placement of this service has");
    p.id = NonEmpty(entry.Member("id"), "the ad network's placement ID");
    const JsonReader kind = entry.Member("kind");
    const std::string kindName = kind.String();
    // An interstitial is the kind that leaves both flags false, so the name check below is all
    // that tells it from a misspelt kind.
    p.rewarded = kindName == "rewarded";
    p.isBanner = kindName == "banner";
    if (kind.IsValid() && !p.rewarded && !p.isBanner && kindName != "interstitial")
        kind.Fail("expected " + OneOf(std::initializer_list<std::string_view>{
                                    "rewarded", "interstitial", "banner"}));
    return p;
}

std::shared_ptr<AdService> ReadService(const JsonReader& entry, const AdServiceTypes& types,
                                       std::set<std::string>& seenIds) {
    entry.OnlyMembers({"id", "type", "on", "gameID", "url", "placements"});
    const JsonReader id = entry.Member("id");
    const std::string serviceId = NonEmpty(id, "a service ID");
    // This set is shared by all services of the file, unlike the one for placements.
    if (id.IsValid() && !seenIds.insert(serviceId).second)
        id.Fail("expected a service ID not used before");
    const JsonReader type = entry.Member("type");
    const std::string typeName = type.String();
    std::shared_ptr<AdService> service;
    // A name mapped to an empty factory is treated like an unknown one, since calling an empty
    // std::function throws.
    if (auto it = types.find(typeName); it != types.end() && it->second) {
        service = it->second();
    } else if (type.IsValid()) {
        std::vector<std::string> known;
        for (const auto& [name, factory] : types)
            known.push_back(name);
        type.Fail("expected a service type, " + OneOf(known));
    }
    AdServiceDetails details;
    details.on = entry.Has("on") ? entry.Member("on").Bool() : true;
    details.gameID = entry.Member("gameID").String();
    if (entry.Has("url")) {
        const JsonReader url = entry.Member("url");
        details.serverUrl = url.String();
        // CheckServerUrl answers with the reason for a refusal, or with an empty text when it
        // accepts the address.
        if (url.IsValid()) {
            if (const std::string why = HttpAdNetworkClient::CheckServerUrl(details.serverUrl);
                !why.empty()) {
                url.Fail("expected the ad server's address: " + why);
            }
        }
    }
    const JsonReader list = entry.Member("placements");
    const std::size_t count = list.Array(kMaxPlacements);
    std::set<std::string> seenPlacements;
    // An error inside a placement also makes `entry` invalid, so the loop stops at the first
    // broken placement.
    for (std::size_t i = 0; i < count && entry.IsValid(); ++i)
        details.placementDetails.push_back(ReadPlacement(list.Index(i), seenPlacements));
    // The service gets its ID and details only after the whole entry has been read without error;
    // otherwise it is dropped here and the recorded error speaks for it.
    if (!entry.IsValid() || !service)
        return nullptr;
    service->id = serviceId;
    service->adServiceDetails = std::move(details);
    return service;
}

}  // namespace

AdServiceTypes DefaultAdServiceTypes() {
    return {{"virtual", [] { return std::make_shared<VirtualAdService>(); }},
            {"network", [] { return std::make_shared<NetworkAdService>(); }}};
}

Result<std::unique_ptr<AdsContent>> ReadAdsContent(const ContentFile& file,
                                                   const AdServiceTypes& types) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader root = file.Reader();
    root.OnlyMembers({"fakeAd", "services"});
    auto content = std::make_unique<AdsContent>();
    content->fakeAd = root.Member("fakeAd").Bool();
    const JsonReader list = root.Member("services");
    const std::size_t count = list.Array(1, kMaxServices);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count && root.IsValid(); ++i) {
        if (auto service = ReadService(list.Index(i), types, seen))
            content->services.Add(std::move(service));
    }
    // Runs once all services are in, because one service of another kind is enough to refuse test
    // mode: a virtual service listed beside a network one still fails, and the message names the
    // first such service.
    if (root.IsValid() && content->fakeAd) {
        for (const auto& service : content->services.Items()) {
            if (!dynamic_cast<VirtualAdService*>(service.get())) {
                root.Member("fakeAd").Fail(
                    "expected false while the service " + Quoted(service->ID()) +
                    " is listed: test mode needs a \"virtual\" service and no other");
                break;
            }
        }
    }
    if (!root.IsValid())
        return Failure{root.Error()};
    // The list is enabled only when it is filled and the file has passed every check.
    content->services.OnEnable();
    return content;
}

std::unique_ptr<AdsContent> LoadAdsContent(const AdServiceTypes& types,
                                           std::string_view relativePath,
                                           const std::filesystem::path& root) {
    // A failure becomes a null pointer here, so callers test the pointer and not a Result.
    return LoadContentFile(relativePath, root,
                           [&](const ContentFile& file) { return ReadAdsContent(file, types); })
        .value_or(nullptr);
}

}  // namespace tuvelo
