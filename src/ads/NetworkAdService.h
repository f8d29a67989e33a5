#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/AdService.h"
#include "platform/Event.h"
#include "platform/services/AdNetworkClient.h"
#include "platform/services/Analytics.h"

namespace tuvelo {

class SettingsStore;

/// The ad service the game really uses: it drives an ad-network client. At start it asks for
/// one ad per placement, keeps each answer's response ID, shows on request, raises the events
/// the screens follow and reports shows and failed shows to analytics. A used or failed ad is
/// asked for again 0.5 s later; a failed request or start is tried again after a back-off that
/// doubles from 0.5 s to 60 s and starts over after a success. Delays count game time.
class NetworkAdService : public AdService {
public:
    /// The network label of every analytics report of this service.
    static constexpr const char* NetworkLabel = "house";
    static constexpr float RetryDelay = 0.5f;
    static constexpr float LongestRetryDelay = 60.0f;

    /// In-game ID to the response ID of its loaded ad; "" while loading.
    std::map<std::string, std::string> adResponseDictionary;
    bool initializeSuccess = false;
    /// Where the player's consent is kept; set by the scene assembly. None: no consent.
    SettingsStore* settings = nullptr;
    /// Where shows are reported; set by the scene assembly.
    Analytics* analytics = nullptr;

    /// The client to drive; set before the ad manager starts the service.
    void SetClient(std::unique_ptr<AdNetworkClient> client) { _client = std::move(client); }
    AdNetworkClient* Client() const { return _client.get(); }

    void Initialize() override;
    /// Loading is automatic.
    void Load(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    bool IsShowable(const std::string& inGameID) override;
    void Show(const std::string& inGameID) override;
    /// True from the first banner shown on.
    bool IsBannerActive() override { return _bannerShown; }
    void Poll() override;

    void OnSuccessInit(const std::string& message);
    void LoadAds();
    void LoadRewarded(const PlacementDetails& p);
    void LoadInterstitial(const PlacementDetails& p);
    void LoadBanner(const PlacementDetails& p);
    void ShowRewarded(const PlacementDetails& p);
    void ShowInterstitial(const PlacementDetails& p);
    void ShowBanner(const PlacementDetails& p);
    /// The base's ShowBanner(inGameID), which only logs.
    using AdService::ShowBanner;

    /// Seconds before the next try of a failed request of `inGameID` (or of the start, "").
    float NextRetryDelay(const std::string& inGameID) const;

private:
    void StartClient();
    void Request(const std::string& inGameID);
    void Requested(AdFormat format, const PlacementDetails& p);
    void HandleLoaded(const std::string& inGameID, const AdRecord& ad);
    void HandleRequestError(const std::string& inGameID, const AdError& error);
    /// Takes the placement's response ID out (an ad is shown once); "" with the error log
    /// when none is loaded.
    std::string TakeResponse(const PlacementDetails& p);
    /// Shows the placement's loaded ad as `type` and follows what the client reports.
    void ShowPlacement(const PlacementDetails& p, AdType type);
    /// A full-screen ad closed: `OnClose` 0.5 s later, then the next one is asked for.
    void HandleClosed(const std::string& inGameID);
    void HandleShowError(const PlacementDetails& p, AdType type, const AdError& error);
    void RequestAfter(float seconds, const std::string& inGameID);
    /// Doubles the delay kept for `key` and answers the one before.
    float BackOff(const std::string& key);
    void ReportShow(AdType type, const std::string& inGameID);
    void HandleConsentChanged(bool personalised);

    std::unique_ptr<AdNetworkClient> _client;
    std::map<std::string, float> _retryDelays;
    Subscription _consentSub;
    bool _bannerShown = false;
};

}  // namespace tuvelo
