/*
 * Drives one ad-network client, taking each placement from request to loaded ad to show.
 * Initialize starts the client, a successful start passes on the consent and requests all
 * placements, and the client's callbacks move each placement along. adResponseDictionary holds the
 * loaded ad's response ID for each in-game ID, and _retryDelays holds the wait that the next
 * failure will use. Delayed steps run through the GameManager. Callbacks carry the in-game ID
 * instead of a placement pointer and look the placement up again when they run.
 */
#include "ads/NetworkAdService.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ads/AdConsent.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {
namespace {

/// The back-off key of the client's start.
const std::string kStartKey;

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

}  // namespace

void NetworkAdService::Initialize() {
    AdService::Initialize();
    initializeSuccess = false;
    adResponseDictionary.clear();
    _retryDelays.clear();
    // Subscribed before the start, so a change of consent while the client is still starting
    // reaches it too.
    _consentSub = AdConsent::OnChanged.Subscribe(
        [this](bool personalised) { HandleConsentChanged(personalised); });
    StartClient();
}

void NetworkAdService::StartClient() {
    // No retry is scheduled on this path, so the service stays without ads until Initialize runs
    // again.
    if (!_client) {
        Log::Error("NetworkAdService: \"" + ID() + "\" has no ad-network client: no ads");
        return;
    }
    _client->Initialize(
        adServiceDetails.GameID(),
        [this](const std::string& message) {
            _retryDelays.erase(kStartKey);
            OnSuccessInit(message);
        },
        [this](const AdError& error) {
            // Must be read before BackOff, which creates the key; read afterwards, it would be
            // false each time and the warning would never appear.
            const bool first = !_retryDelays.count(kStartKey);
            const float delay = BackOff(kStartKey);
            // Said once; offline, the tries go on quietly.
            const std::string line = "NetworkAdService: the ad network did not start (" +
                                     error.message + "); no ads until it does, next try in " +
                                     Seconds(delay);
            if (first)
                Log::Warning(line);
            else
                Log::InfoInEditor(line);
            // Each failed start schedules the next try; without a game manager the tries end here.
            if (GameManager* manager = GameManager::Instance())
                manager->ExecuteAfter(delay, [this] { StartClient(); });
        });
}

void NetworkAdService::OnSuccessInit(const std::string& message) {
    Log::InfoInEditor("NetworkAdService: started: " + message);
    initializeSuccess = true;
    // Consent reaches the client before LoadAds, so the first requests already go out under the
    // player's choice. Without a settings store it is false.
    _client->SetConsent(settings != nullptr && AdConsent::IsGiven(*settings));
    LoadAds();
}

void NetworkAdService::HandleConsentChanged(bool personalised) {
    if (_client)
        _client->SetConsent(personalised);
}

void NetworkAdService::Poll() {
    if (_client)
        _client->Poll();
}

void NetworkAdService::LoadAds() {
    for (const PlacementDetails& p : adServiceDetails.placementDetails) {
        // Blanked before the request, because an answer that arrives during the call would be
        // wiped by a later assignment.
        adResponseDictionary[p.InGameID()] = "";
        Request(p.InGameID());
    }
}

void NetworkAdService::Request(const std::string& inGameID) {
    const PlacementDetails* p = adServiceDetails.Item(inGameID);
    if (!p || !_client)
        return;
    // Whatever is neither rewarded nor a banner counts as an interstitial, here and in Show.
    if (p->IsRewarded())
        LoadRewarded(*p);
    else if (p->IsBanner())
        LoadBanner(*p);
    else
        LoadInterstitial(*p);
}

void NetworkAdService::LoadRewarded(const PlacementDetails& p) {
    Requested(AdFormat::RewardedVideo, p);
}

void NetworkAdService::LoadInterstitial(const PlacementDetails& p) {
    Requested(AdFormat::Interstitial, p);
}

void NetworkAdService::LoadBanner(const PlacementDetails& p) {
    Requested(AdFormat::Banner, p);
}

void NetworkAdService::Requested(AdFormat format, const PlacementDetails& p) {
    // Copied for the callbacks, which may run after the reference `p` has gone out of use.
    const std::string inGameID = p.InGameID();
    _client->Request(
        format, p.ID(), [this, inGameID](const AdRecord& ad) { HandleLoaded(inGameID, ad); },
        [this, inGameID](const AdError& error) { HandleRequestError(inGameID, error); });
}

void NetworkAdService::HandleLoaded(const std::string& inGameID, const AdRecord& ad) {
    const PlacementDetails* p = adServiceDetails.Item(inGameID);
    if (!p)
        return;
    // Stored before the banner branch, because ShowBanner takes the ID out of this entry again.
    adResponseDictionary[inGameID] = ad.responseID;
    if (p->IsBanner()) {
        // Its back-off starts over once it is on the screen.
        ShowBanner(*p);
        return;
    }
    // A full-screen ad's back-off ends with a successful load, so its next failed request waits
    // 0.5 s again.
    _retryDelays.erase(inGameID);
    OnLoadComplete.Raise(inGameID);
}

void NetworkAdService::HandleRequestError(const std::string& inGameID, const AdError& error) {
    const float delay = BackOff(inGameID);
    Log::InfoInEditor("NetworkAdService: \"" + inGameID + "\" did not load (" + error.message +
                      "); next try in " + Seconds(delay));
    RequestAfter(delay, inGameID);
}

float NetworkAdService::BackOff(const std::string& key) {
    // Returns the current wait and stores the next one. Failures in a row wait 0.5, 1, 2, 4, 8, 16
    // and 32 s, then 60 s, as 64 is cut to the limit.
    const float delay = NextRetryDelay(key);
    _retryDelays[key] = std::min(delay * 2, LongestRetryDelay);
    return delay;
}

float NetworkAdService::NextRetryDelay(const std::string& key) const {
    const auto it = _retryDelays.find(key);
    return it == _retryDelays.end() ? RetryDelay : it->second;
}

void NetworkAdService::RequestAfter(float seconds, const std::string& inGameID) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        Log::Error("NetworkAdService: no game manager to time the next request of \"" + inGameID +
                   "\"");
        return;
    }
    manager->ExecuteAfter(seconds, [this, inGameID] { Request(inGameID); });
}

bool NetworkAdService::IsShowable(const std::string& inGameID) {
    // Uses find because operator[] would add an entry for an unknown ID. An ID that is missing and
    // one whose ad is still loading both answer false.
    const auto it = adResponseDictionary.find(inGameID);
    return it != adResponseDictionary.end() && !it->second.empty();
}

void NetworkAdService::Show(const std::string& inGameID) {
    const PlacementDetails* p = adServiceDetails.Item(inGameID);
    if (!p)
        return;
    if (p->IsRewarded())
        ShowRewarded(*p);
    else if (p->IsBanner())
        ShowBanner(*p);
    else
        ShowInterstitial(*p);
}

std::string NetworkAdService::TakeResponse(const PlacementDetails& p) {
    auto it = adResponseDictionary.find(p.InGameID());
    if (it == adResponseDictionary.end() || it->second.empty()) {
        Log::Error(p.InGameID() + " Ad Not Loaded Yet!");
        return {};
    }
    // Hands the ID out and leaves the entry blank, so IsShowable turns false at once and a second
    // show needs a new load.
    return std::exchange(it->second, std::string());
}

void NetworkAdService::ReportShow(AdType type, const std::string& inGameID) {
    if (analytics)
        analytics->AdEvent(AdAction::Show, type, NetworkLabel, inGameID);
}

// The failed ad's ID has already been taken out, so each format needs a new request. A full-screen
// ad asks again after a flat 0.5 s, while a banner's wait doubles with each failed show, since
// HandleLoaded leaves its back-off standing.
void NetworkAdService::HandleShowError(const PlacementDetails& p, AdType type,
                                       const AdError& error) {
    const std::string inGameID = p.InGameID();
    Log::Warning("NetworkAdService: \"" + inGameID + "\" could not be shown: " + error.message);
    if (analytics)
        analytics->AdEvent(AdAction::FailedShow, type, NetworkLabel, inGameID, error.message);
    // A banner is shown again as soon as it loads, so a network that fails every show would
    // be asked twice a second for ever: its tries back off as failed requests do.
    RequestAfter(type == AdType::Banner ? BackOff(inGameID) : RetryDelay, inGameID);
    // A screen waiting for the ad (the interstitial between levels) goes on.
    if (type != AdType::Banner)
        ReportShowError(inGameID);
}

void NetworkAdService::ShowRewarded(const PlacementDetails& p) {
    ShowPlacement(p, AdType::RewardedVideo);
}

void NetworkAdService::ShowInterstitial(const PlacementDetails& p) {
    ShowPlacement(p, AdType::Interstitial);
}

void NetworkAdService::ShowBanner(const PlacementDetails& p) {
    ShowPlacement(p, AdType::Banner);
}

void NetworkAdService::ShowPlacement(const PlacementDetails& p, AdType type) {
    // Taken first, so a placement with no loaded ad returns before a show is reported.
    const std::string responseID = TakeResponse(p);
    if (responseID.empty())
        return;
    // Reported before the client has shown anything, so a show that fails gives both a Show and a
    // FailedShow event.
    ReportShow(type, p.InGameID());
    const std::string inGameID = p.InGameID();
    AdShowCallbacks callbacks;
    // A banner gets no closed callback, so once it has opened nothing here requests a replacement.
    if (type == AdType::Banner) {
        // A banner raises no event: once on the screen, its back-off starts over.
        callbacks.opened = [this, inGameID](const AdRecord&) {
            _bannerShown = true;
            _retryDelays.erase(inGameID);
        };
    } else {
        callbacks.opened = [this, inGameID](const AdRecord&) { OnOpen.Raise(inGameID); };
        callbacks.closed = [this, inGameID](const AdRecord&) { HandleClosed(inGameID); };
    }
    // The reward has its own callback and is raised as soon as the client reports it, without the
    // 0.5 s wait that OnClose has.
    if (type == AdType::RewardedVideo) {
        callbacks.rewarded = [this, inGameID](const AdRecord&) {
            OnWatchCompleted.Raise(inGameID);
        };
    }
    callbacks.failed = [this, inGameID, type](const AdError& error) {
        if (const PlacementDetails* shown = adServiceDetails.Item(inGameID))
            HandleShowError(*shown, type, error);
    };
    _client->Show(responseID, std::move(callbacks));
}

void NetworkAdService::HandleClosed(const std::string& inGameID) {
    // Without a game manager neither the close event nor the next request happens.
    if (GameManager* manager = GameManager::Instance()) {
        manager->ExecuteAfter(RetryDelay, [this, inGameID] {
            // Listeners hear of the close before the next ad is requested, so a load that
            // completes at once cannot overtake it.
            OnClose.Raise(inGameID);
            Request(inGameID);
        });
    }
}

}  // namespace tuvelo
