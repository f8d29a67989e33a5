#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "platform/Event.h"

namespace tuvelo {

class AdService;
class AdServices;
class Analytics;
class FakeRewardedAd;

/// The one ad manager. Screens name a placement by its in-game ID, ask here whether it is
/// loaded, ask to show it and listen to the five events of the service picked at start.
class AdManager : public MonoSingleton<AdManager> {
public:
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* MoreHeart = "get more heart";
    static constexpr const char* MoreCoin = "get more coin";
    static constexpr const char* MoreStar = "get more star";
    static constexpr const char* MoreLight = "get more light";
    static constexpr const char* MoreGravity = "get more gravity";
    static constexpr const char* Continue = "continue";
    static constexpr const char* MoreKey = "get more key";
    static constexpr const char* BottomBanner = "bottom banner";
    static constexpr const char* MultipleReward = "multiple reward";
    static constexpr const char* UnlockBoosterPlace = "unlock booster place";
    static constexpr const char* OneMoreBooster = "one more booster";
    /// Every in-game ID above, in that order.
    static const std::array<const char*, 12>& PlacementNames();

    using Listener = std::function<void(const std::string&)>;

    /// The services to pick from; content that outlives the scene (set by the scene assembly).
    AdServices* adServices = nullptr;
    std::string currentServiceID;
    /// Test mode: rewarded placements show the substitute panel instead of an ad.
    bool fakeAd = false;
    FakeRewardedAd* fakeRewardedAd = nullptr;
    /// Where the service choice is reported; set by the scene assembly.
    Analytics* analytics = nullptr;
    /// The service picked at start; none when no service is listed.
    AdService* service = nullptr;
    bool catchAd = true;
    int tempCounter = 0;
    bool listenersSet = false;

    /// Whether the picked service can show the placement now.
    bool IsAdLoaded(const std::string& placementID) const;
    /// Shows the placement when it is loaded or `forceShow` is set; in test mode a rewarded
    /// placement shows the substitute panel and stops game time until a panel button is hit.
    void Show(const std::string& inGameID, bool forceShow);
    bool IsBannerActive() const;

    // Listeners on the picked service's events; drop the token (or pass it to the matching
    // Remove) to leave. Valid only after the manager was created.
    [[nodiscard]] Subscription SetOnWatchComplete(Listener listener);
    [[nodiscard]] Subscription AddToOnProblem(Listener listener);
    [[nodiscard]] Subscription AddToOnClose(Listener listener);
    [[nodiscard]] Subscription AddToOnOpen(Listener listener);
    [[nodiscard]] Subscription AddOnLoadComplete(Listener listener);
    static void RemoveFromOnWatchComplete(Subscription& token) { token.Reset(); }
    static void RemoveFromOnProblem(Subscription& token) { token.Reset(); }
    static void RemoveFromOnClose(Subscription& token) { token.Reset(); }
    static void RemoveFromOnOpen(Subscription& token) { token.Reset(); }
    static void RemoveFromOnLoadComplete(Subscription& token) { token.Reset(); }

    /// The interstitial is driven by its screen, not from here.
    void ManageIntersitialAdShow(AppState) {}

protected:
    /// Picks the service, reports the choice and starts the service.
    void Initialize() override;
    /// The service hears the ad network's answers here, once a frame.
    void Update() override;

private:
    void ShowSubstitute(const std::string& inGameID);
    Subscription Listen(Event<const std::string&> AdService::*event, Listener listener,
                        const char* what);
};

}  // namespace tuvelo
