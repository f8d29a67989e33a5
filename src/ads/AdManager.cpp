/*
 * Picks one ad service at random when the manager starts and passes the screens' questions, show
 * requests and subscriptions on to it. The choice is kept in service, which stays null when none
 * could be picked, so Show, Update, the queries and Listen test it first. In test mode Show hands
 * over to ShowSubstitute, which opens the panel or reports a failed show. Initialize has to run
 * before listeners are added, because they subscribe to the picked service's own events.
 */
#include "ads/AdManager.h"

#include "ads/AdServices.h"
#include "ads/FakeRewardedAd.h"
#include "ads/VirtualAdService.h"
#include "core/Utilities.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"

namespace tuvelo {

// The size is fixed at 12: a thirteenth name would not compile, while removing one would leave a
// null pointer at the end.
const std::array<const char*, 12>& AdManager::PlacementNames() {
    static const std::array<const char*, 12> names{
        Interstitial, MoreHeart, MoreCoin,     MoreStar,       MoreLight,          MoreGravity,
        Continue,     MoreKey,   BottomBanner, MultipleReward, UnlockBoosterPlace, OneMoreBooster,
    };
    return names;
}

void AdManager::Initialize() {
    service = nullptr;
    if (!adServices || adServices->Count() == 0) {
        Log::Error("AdManager: no ad service is listed, so no ad can be shown");
        return;
    }
    // The list is not empty here, so there is an index to pick.
    adServices->SetPointer(Utilities::GetRandomIndex(adServices->Items()));
    service = adServices->Current().get();
    if (!service) {
        Log::Error("AdManager: the picked ad service is missing, so no ad can be shown");
        return;
    }
    if (analytics) {
        analytics->DesignEvent("service:" + service->ID());
    } else {
        Log::Warning("AdManager: no analytics client, the ad service choice is not reported");
    }
    service->Initialize();
}

void AdManager::Update() {
    if (service)
        service->Poll();
}

bool AdManager::IsAdLoaded(const std::string& placementID) const {
    return service && service->IsShowable(placementID);
}

bool AdManager::IsBannerActive() const {
    return service && service->IsBannerActive();
}

void AdManager::Show(const std::string& inGameID, bool forceShow) {
    if (!service) {
        Log::Error("AdManager: no ad service, \"" + inGameID + "\" is not shown");
        return;
    }
    if (fakeAd) {
        ShowSubstitute(inGameID);
        return;
    }
    // forceShow skips the question whether the placement can be shown. Without it, a placement
    // that is not ready is dropped: neither Show nor ReportShowError is called.
    if (forceShow || service->IsShowable(inGameID))
        service->Show(inGameID);
}

void AdManager::ShowSubstitute(const std::string& inGameID) {
    // Show has already ruled out a null service. The cast gives null for a service of another
    // type, and the failure then goes out through the base class.
    auto* virtualService = dynamic_cast<VirtualAdService*>(service);
    if (!virtualService) {
        Log::Error("AdManager: test mode needs the virtual ad service, but \"" + service->ID() +
                   "\" was picked: \"" + inGameID + "\" is not shown");
        service->ReportShowError(inGameID);
        return;
    }
    // Test mode shows nothing but rewarded placements; a screen waiting for any other one
    // hears of a failed show, as it would from a network that has nothing to show.
    if (!virtualService->IsRewardedPlacement(inGameID)) {
        virtualService->ReportShowError(inGameID);
        return;
    }
    if (!fakeRewardedAd) {
        Log::Error("AdManager: test mode has no substitute panel: \"" + inGameID +
                   "\" is not shown");
        virtualService->ReportShowError(inGameID);
        return;
    }
    fakeRewardedAd->Object().SetActive(true);
    fakeRewardedAd->PlacemenID(inGameID);
    // Pausing comes last, so the failed paths above return without stopping the game.
    Utilities::Pause(true);
}

// Taking the event as a pointer to member lets one body serve all five kinds of listener. Without
// a service the caller gets an empty token and the listener is dropped.
Subscription AdManager::Listen(Event<const std::string&> AdService::*event, Listener listener,
                               const char* what) {
    if (!service) {
        Log::Error(std::string("AdManager: no ad service to listen to for ") + what);
        return {};
    }
    return (service->*event).Subscribe(std::move(listener));
}

Subscription AdManager::SetOnWatchComplete(Listener listener) {
    return Listen(&AdService::OnWatchCompleted, std::move(listener), "watch completions");
}

Subscription AdManager::AddToOnProblem(Listener listener) {
    return Listen(&AdService::OnProblem, std::move(listener), "problems");
}

Subscription AdManager::AddToOnClose(Listener listener) {
    return Listen(&AdService::OnClose, std::move(listener), "closes");
}

Subscription AdManager::AddToOnOpen(Listener listener) {
    return Listen(&AdService::OnOpen, std::move(listener), "opens");
}

Subscription AdManager::AddOnLoadComplete(Listener listener) {
    return Listen(&AdService::OnLoadComplete, std::move(listener), "loads");
}

}  // namespace tuvelo
