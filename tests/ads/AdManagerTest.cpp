/*
 * Checks how an ad manager picks a listed service as it wakes, what it passes to and from that
 * service, and how test mode puts a panel that stops game time in place of a rewarded ad. Tests
 * that need a service list it before creating the manager, because the pick is made then.
 * Afterwards they script the service and read back its shows, events, log lines and the time
 * scale. The second fixture does this setup in its constructor.
 */
#include <gtest/gtest.h>

#include <set>

#include "AdsFixture.h"
#include "ads/AdManager.h"
#include "ads/FakeRewardedAd.h"
#include "platform/GameObject.h"

namespace tuvelo::test {
namespace {

class AdManagerTest : public AdsTest {
protected:
    // The list and the test share the service, so a test can script it and read its records while
    // the manager uses it.
    std::shared_ptr<ScriptedAdService> AddScripted(std::string id) {
        auto service = std::make_shared<ScriptedAdService>();
        service->id = std::move(id);
        services.Add(service);
        return service;
    }
};

TEST_F(AdManagerTest, RepeatedStartsPickEachListedServiceAndReportTheOnePicked) {
    AddScripted("first");
    AddScripted("second");
    std::set<std::string> picked;
    // With an even, independent pick, 40 starts would miss one of two services with a chance of 2
    // in 2^40, so the final comparison of sets is in practice stable.
    for (int start = 0; start < 40; ++start) {
        // The analytics client outlives each round; without clearing, the exact comparison below
        // would also see the events of earlier starts.
        analytics.Clear();
        AdManager* manager = CreateManager();
        ASSERT_NE(manager->service, nullptr);
        EXPECT_EQ(AdManager::Instance(), manager);
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{"service:" + manager->service->ID()});
        EXPECT_EQ(services.Current().get(), manager->service) << "the list's cursor is on it";
        EXPECT_TRUE(manager->service->IsInitialized());
        picked.insert(manager->service->ID());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"first", "second"}));
}

TEST_F(AdManagerTest, OnlyThePickedServiceIsStarted) {
    auto first = AddScripted("first");
    auto second = AddScripted("second");
    AdManager* manager = CreateManager();
    // Either service may be picked, so each one's started flag is compared with whether it is the
    // manager's service.
    EXPECT_EQ(first->IsInitialized(), manager->service == first.get());
    EXPECT_EQ(second->IsInitialized(), manager->service == second.get());
}

TEST_F(AdManagerTest, WithoutServicesNothingIsShownOrHeardAndTheGameGoesOn) {
    // The capture begins before the manager exists because the error is written while it wakes.
    LogCapture log;
    AdManager* manager = CreateManager();
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] AdManager: no ad service is listed"));
    EXPECT_EQ(manager->service, nullptr);
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_FALSE(manager->IsAdLoaded(AdManager::MoreCoin));
    EXPECT_FALSE(manager->IsBannerActive());
    manager->Show(AdManager::MoreCoin, true);
    EXPECT_TRUE(log.Contains("no ad service, \"get more coin\" is not shown"));
    // Subscribing without a service still returns a token, an inactive one, so a listener needs no
    // special case.
    Subscription token = manager->SetOnWatchComplete([](const std::string&) {});
    EXPECT_FALSE(token.IsActive());
}

TEST_F(AdManagerTest, AnswersWhatThePickedServiceReports) {
    auto service = AddScripted("scripted");
    // As the one service listed, it is certain to be picked.
    service->loaded = {AdManager::Continue};
    AdManager* manager = CreateManager();
    EXPECT_TRUE(manager->IsAdLoaded(AdManager::Continue));
    EXPECT_FALSE(manager->IsAdLoaded(AdManager::MoreCoin));
    EXPECT_FALSE(manager->IsBannerActive());
    // Changed after the manager woke: the answer must follow the service's present state, not one
    // kept from the start.
    service->bannerActive = true;
    EXPECT_TRUE(manager->IsBannerActive());
}

TEST_F(AdManagerTest, TheVirtualServiceNeverReportsABanner) {
    services.Add(MakeVirtualService());
    EXPECT_FALSE(CreateManager()->IsBannerActive());
}

TEST_F(AdManagerTest, ShowsAPlacementOnlyWhenLoadedOrForced) {
    struct Case {
        bool loaded;
        bool force;
        bool shown;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "loaded " << c.loaded << ", forced " << c.force);
        // Emptied in place, since managers hold a pointer to this very object; this leaves the
        // case's own service as the sole candidate.
        services = AdServices{"ad services"};
        auto service = AddScripted("scripted");
        if (c.loaded)
            service->loaded = {AdManager::MoreCoin};
        AdManager* manager = CreateManager();
        EventLog events(*service);
        manager->Show(AdManager::MoreCoin, c.force);
        // The scripted service records a show and raises no event, so anything heard below would
        // have come from the manager. Not loaded and forced gives one show; not loaded and
        // unforced gives none.
        EXPECT_EQ(service->shown.size(), c.shown ? 1u : 0u);
        EXPECT_TRUE(events.Heard().empty()) << "a placement not shown raises nothing";
    }
}

TEST_F(AdManagerTest, ListenersHearTheirOwnEventWithTheInGameIdUntilTheyLeave) {
    using Subscribe = Subscription (AdManager::*)(AdManager::Listener);
    using Remove = void (*)(Subscription&);
    // Each row ties a subscribe method and its matching remove method to the service event they
    // should reach, so a crossed pair fails under its own name.
    struct Case {
        const char* name;
        Subscribe subscribe;
        Remove remove;
        Event<const std::string&> AdService::*event;
    };
    const Case cases[] = {
        {"watch complete", &AdManager::SetOnWatchComplete, &AdManager::RemoveFromOnWatchComplete,
         &AdService::OnWatchCompleted},
        {"problem", &AdManager::AddToOnProblem, &AdManager::RemoveFromOnProblem,
         &AdService::OnProblem},
        {"close", &AdManager::AddToOnClose, &AdManager::RemoveFromOnClose, &AdService::OnClose},
        {"open", &AdManager::AddToOnOpen, &AdManager::RemoveFromOnOpen, &AdService::OnOpen},
        {"load complete", &AdManager::AddOnLoadComplete, &AdManager::RemoveFromOnLoadComplete,
         &AdService::OnLoadComplete},
    };
    auto service = AddScripted("scripted");
    AdManager* manager = CreateManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        Subscription token =
            (manager->*c.subscribe)([&heard](const std::string& id) { heard.push_back(id); });
        // All five events are raised with "x", yet the listener should hear it once. Its own event
        // is then raised with another ID, which shows that the ID passes through unchanged.
        for (const Case& other : cases)
            (service.get()->*other.event).Raise(std::string("x"));
        (service.get()->*c.event).Raise(std::string(AdManager::MoreStar));
        EXPECT_EQ(heard, (std::vector<std::string>{"x", AdManager::MoreStar}))
            << "only its own event, once per raise";
        c.remove(token);
        (service.get()->*c.event).Raise(std::string(AdManager::MoreStar));
        EXPECT_EQ(heard.size(), 2u) << "nothing after leaving";
    }
}

/// Test mode: the virtual service with its substitute panel.
class AdManagerTestMode : public AdManagerTest {
protected:
    // Member initializers run before this body, so `service` already exists here although it is
    // declared further down.
    AdManagerTestMode() {
        services.Add(service);
        manager = CreateManager(true);
        Scene::Build build(*scene);
        GameObject* panel = scene->CreateObject("Fake Rewarded Ad");
        substitute = panel->AddComponent<FakeRewardedAd>();
        substitute->virtualAdService = service.get();
        // The panel starts switched off, so PanelUp turning true later can be put down to a show.
        panel->SetActive(false);
        manager->fakeRewardedAd = substitute;
    }

    bool PanelUp() const { return substitute->Object().ActiveSelf(); }
    float TimeScale() const { return scene->GetTime().timeScale; }

    std::shared_ptr<VirtualAdService> service = MakeVirtualService();
    AdManager* manager = nullptr;
    FakeRewardedAd* substitute = nullptr;
};

TEST_F(AdManagerTestMode, ARewardedShowFreezesTheGameUntilAPanelButtonIsHit) {
    struct Case {
        const char* button;
        void (FakeRewardedAd::*press)();
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"complete", &FakeRewardedAd::CompleteWatch, {"watch completed: continue"}},
        {"skip", &FakeRewardedAd::UncompleteWatch, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh log for each round keeps the completed watch of the first case out of the
        // second, which expects to hear nothing.
        EventLog events(*service);
        manager->Show(AdManager::Continue, false);
        EXPECT_TRUE(PanelUp());
        EXPECT_EQ(substitute->placementID, AdManager::Continue);
        EXPECT_EQ(TimeScale(), 0.0f);

        // With a time scale of 0, two seconds of running add nothing to game time, so the two
        // readings can be compared for exact equality.
        const float frozenAt = scene->GetTime().time;
        scene->RunFor(2.0f);
        EXPECT_EQ(scene->GetTime().time, frozenAt) << "game time stands still";
        EXPECT_TRUE(PanelUp());
        EXPECT_TRUE(events.Heard().empty());

        (substitute->*c.press)();
        // Both buttons close the panel and restart time; they differ in the event, as skipping
        // raises none and so earns no completed watch.
        EXPECT_EQ(events.Heard(), c.heard);
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(TimeScale(), 1.0f);
        Frame();
        EXPECT_GT(scene->GetTime().time, frozenAt) << "and runs again";
    }
}

TEST_F(AdManagerTestMode, ARewardedShowAsksNothingOfTheServiceItself) {
    EventLog events(*service);
    manager->Show(AdManager::MoreCoin, true);
    EXPECT_TRUE(PanelUp());
    EXPECT_TRUE(events.Heard().empty()) << "the virtual service's own failing show is not used";
}

TEST_F(AdManagerTestMode, OtherPlacementsShowNothingAndAreReportedAsAProblem) {
    // The first two are listed by the virtual service under kinds other than rewarded, and the
    // third is not among its placements. Each must end in a problem event, so that a listener
    // waiting for an outcome gets one.
    for (const char* id : {AdManager::Interstitial, AdManager::BottomBanner, AdManager::MoreKey}) {
        SCOPED_TRACE(id);
        EventLog events(*service);
        manager->Show(id, false);
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_EQ(events.Heard(), std::vector<std::string>{"problem: " + std::string(id)});
    }
}

TEST_F(AdManagerTestMode, WithoutItsPanelARewardedShowIsReportedAsAProblem) {
    // Removed after the manager woke, so the panel has to be checked at the time of the show.
    manager->fakeRewardedAd = nullptr;
    LogCapture log;
    EventLog events(*service);
    manager->Show(AdManager::Continue, false);
    EXPECT_TRUE(log.Contains("test mode has no substitute panel: \"continue\" is not shown"));
    EXPECT_EQ(events.Heard(), std::vector<std::string>{"problem: continue"});
    // Time must keep running here: with no panel there would be no button to start it again.
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(AdManagerTest, TestModeWithAnotherServiceShowsNoPanelAndReportsAProblem) {
    auto service = AddScripted("network");
    // The placement is loaded, so the refusal can come just from the service not being the virtual
    // one.
    service->loaded = {AdManager::Continue};
    AdManager* manager = CreateManager(true);
    LogCapture log;
    EventLog events(*service);
    manager->Show(AdManager::Continue, false);
    EXPECT_TRUE(log.Contains("test mode needs the virtual ad service, but \"network\" was picked"));
    EXPECT_TRUE(service->shown.empty());
    EXPECT_EQ(events.Heard(), std::vector<std::string>{"problem: continue"});
    EXPECT_EQ(scene->GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace tuvelo::test
