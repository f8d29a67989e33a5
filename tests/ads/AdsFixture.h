#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdServices.h"
#include "ads/VirtualAdService.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/MemoryAnalytics.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A service whose loaded placements and banner the test sets, and which records its shows.
class ScriptedAdService : public AdService {
public:
    std::set<std::string> loaded;
    bool bannerActive = false;
    std::vector<std::string> shown;

    bool IsShowable(const std::string& inGameID) override { return loaded.count(inGameID) > 0; }
    bool IsBannerActive() override { return bannerActive; }
    void Show(const std::string& inGameID) override { shown.push_back(inGameID); }
};

/// Writes the editor-only lines while it lives.
class DevModeOn {
public:
    DevModeOn() : _previous(Log::DevMode()) { Log::SetDevMode(true); }
    ~DevModeOn() { Log::SetDevMode(_previous); }
    DevModeOn(const DevModeOn&) = delete;
    DevModeOn& operator=(const DevModeOn&) = delete;

private:
    bool _previous;
};

/// Every in-game ID that each of a service's five events carried, in order.
class EventLog {
public:
    explicit EventLog(AdService& service) {
        Listen(service.OnWatchCompleted, "watch completed");
        Listen(service.OnProblem, "problem");
        Listen(service.OnLoadComplete, "load complete");
        Listen(service.OnOpen, "open");
        Listen(service.OnClose, "close");
    }
    /// "problem: interstitial", ...
    const std::vector<std::string>& Heard() const { return _heard; }

private:
    void Listen(Event<const std::string&>& event, std::string name) {
        _subs += event.Subscribe(
            [this, name](const std::string& id) { _heard.push_back(name + ": " + id); });
    }
    std::vector<std::string> _heard;
    Subscriptions _subs;
};

inline PlacementDetails Placement(std::string inGameID, std::string kind) {
    PlacementDetails p;
    p.inGameID = std::move(inGameID);
    p.id = "zone " + p.inGameID;
    p.rewarded = kind == "rewarded";
    p.isBanner = kind == "banner";
    return p;
}

/// A virtual service with one placement of each kind the game's screens use.
inline std::shared_ptr<VirtualAdService> MakeVirtualService(std::string id = "virtual") {
    auto service = std::make_shared<VirtualAdService>();
    service->id = std::move(id);
    service->adServiceDetails.placementDetails = {
        Placement("interstitial", "interstitial"),
        Placement("continue", "rewarded"),
        Placement("get more coin", "rewarded"),
        Placement("bottom banner", "banner"),
    };
    return service;
}

/// A scene with a started analytics client and a list of services for an ad manager.
class AdsTest : public SceneTest {
protected:
    AdsTest() { analytics.Initialize(); }

    /// Creates an ad manager over `services`; it picks its service as it wakes.
    AdManager* CreateManager(bool fakeAd = false) {
        Scene::Build build(*scene);
        auto* manager = scene->CreateObject("Ad Manager")->AddComponent<AdManager>();
        manager->adServices = &services;
        manager->analytics = &analytics;
        manager->fakeAd = fakeAd;
        return manager;
    }

    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (const AnalyticsEvent& e : analytics.Events()) {
            if (e.kind == "design")
                ids.push_back(e.Field("id").value_or("?"));
        }
        return ids;
    }

    MemoryAnalytics analytics;
    AdServices services{"ad services"};
};

}  // namespace tuvelo::test
