/*
 * Runs the network ad service over an in-memory client and follows its requests, shows, retries
 * and consent. The client answers as frames run, the service turns the answers into events, and
 * the tests compare the event log, the client's recorded calls and the analytics. A presenter
 * under the test's control decides when a full-screen ad closes and whether it was watched. Delays
 * are measured in game time, so each run length is picked to fall just before or after an expected
 * moment.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdConsent.h"
#include "ads/NetworkAdService.h"
#include "core/GameManager.h"
#include "platform/services/MemoryAdNetworkClient.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo::test {
namespace {

/// An ad presenter that keeps the ad on screen until the test closes it.
class HeldPresenter : public AdPresenter {
public:
    bool PresentFullScreen(const AdRecord& ad, std::function<void(bool)> closed) override {
        // The stored callback doubles as the mark that an ad is up, so a second ad is refused
        // until the first is closed.
        if (_closed)
            return false;
        onScreen = ad;
        _closed = std::move(closed);
        return true;
    }
    void PresentBanner(const AdRecord& ad) override { banner = ad; }
    void Close(bool watched) {
        // The callback is taken out before it is called, so the presenter is already free if the
        // call leads to another ad.
        auto closed = std::exchange(_closed, nullptr);
        ASSERT_TRUE(closed) << "no ad on the screen";
        closed(watched);
    }

    // These keep the last ad presented, even after Close, so a value here does not mean that an ad
    // is still up.
    std::optional<AdRecord> onScreen, banner;

private:
    std::function<void(bool)> _closed;
};

/// A network service over the in-memory client, with the four placements the game's screens
/// use and a game manager to time its retries.
class NetworkAdServiceTest : public AdsTest {
protected:
    NetworkAdServiceTest() { CreateGameManager(); }

    // Needed again whenever a test replaces the scene, since the game manager goes with it.
    void CreateGameManager() {
        Scene::Build build(*scene);
        scene->CreateObject("Game Manager")->AddComponent<GameManager>()->dataFolder =
            folder.Path();
    }

    void Start() {
        auto owned = std::make_shared<NetworkAdService>();
        service = owned.get();
        service->id = "house";
        service->adServiceDetails.gameID = "test-account";
        service->adServiceDetails.placementDetails =
            MakeVirtualService()->adServiceDetails.placementDetails;
        service->settings = &settings;
        service->analytics = &analytics;
        auto memory = std::make_unique<MemoryAdNetworkClient>();
        // The plain pointer is taken before ownership moves to the service, so the tests can still
        // steer the client and read its calls.
        client = memory.get();
        // Both flags are copied here, so a test sets them before Start; afterwards it has to
        // change the client's own.
        client->startFails = startFails;
        client->noFill = noFill;
        client->SetPresenter(&presenter);
        service->SetClient(std::move(memory));
        services.Add(owned);
        // The log listens before the manager is created, so it hears whatever the manager sets off
        // in the service.
        events.emplace(*service);
        CreateManager();
    }
    /// Frames for `seconds` of game time; the client answers once a frame.
    void Run(float seconds) { scene->RunFor(seconds); }
    // One line for each ad event: action, type, placement and error. Without an error the line
    // ends in a space, which the expected strings must include.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics.Events()) {
            if (e.kind == "ad")
                out.push_back(
                    e.Field("action").value_or("?") + " " + e.Field("type").value_or("?") + " " +
                    e.Field("placement").value_or("?") + " " + e.Field("error").value_or(""));
        }
        return out;
    }

    TempFolder folder;
    MemorySettingsStore settings;
    HeldPresenter presenter;
    NetworkAdService* service = nullptr;
    MemoryAdNetworkClient* client = nullptr;
    std::optional<EventLog> events;
    bool startFails = false;
    bool noFill = false;
};

TEST_F(NetworkAdServiceTest, StartRequestsEveryPlacementOnceAndShowsTheBannerWhenItLoads) {
    Start();
    EXPECT_EQ(client->Count("initialize"), 1);
    EXPECT_EQ(client->Count("request"), 0) << "nothing is requested before the client starts";
    Run(0.1f);
    EXPECT_EQ(client->Count("request"), 4);
    // Four requests give three load events here: the banner goes straight to the screen and is not
    // in the log.
    EXPECT_EQ(events->Heard(),
              (std::vector<std::string>{"load complete: interstitial", "load complete: continue",
                                        "load complete: get more coin"}));
    ASSERT_TRUE(presenter.banner.has_value()) << "the banner shows as soon as it loads";
    EXPECT_TRUE(service->IsBannerActive());
    EXPECT_TRUE(service->IsShowable("continue"));
    EXPECT_FALSE(service->IsShowable("bottom banner")) << "a shown banner is used up";
    EXPECT_FALSE(service->IsShowable("get more heart")) << "not a placement of the service";
}

TEST_F(NetworkAdServiceTest, RewardedVideoPaysClosesHalfASecondLaterAndLoadsAgain) {
    Start();
    Run(0.1f);
    // A fresh log leaves out the loads heard during the start.
    events.emplace(*service);
    service->Show("continue");
    EXPECT_FALSE(service->IsShowable("continue")) << "a shown ad no longer counts as loaded";
    Run(0.05f);
    ASSERT_TRUE(presenter.onScreen.has_value());
    EXPECT_EQ(events->Heard(), (std::vector<std::string>{"open: continue"}));
    presenter.Close(true);
    EXPECT_EQ(events->Heard(),
              (std::vector<std::string>{"open: continue", "watch completed: continue"}));
    // 0.45 s stops short of the 0.5 s delay; the 0.1 s after it brings the total to 0.55 s and
    // passes it.
    Run(0.45f);
    EXPECT_EQ(events->Heard().size(), 2u) << "the close is raised 0.5 s after the ad closed";
    Run(0.1f);
    EXPECT_EQ(events->Heard(),
              (std::vector<std::string>{"open: continue", "watch completed: continue",
                                        "close: continue", "load complete: continue"}));
    // One request from the start and one for the reload after the close.
    EXPECT_EQ(client->Count("request", "zone continue"), 2);
    // Analytics are not cleared with the event log, so the banner shown at the start is still
    // listed first.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"show banner bottom banner ",
                                                    "show rewarded video continue "}));
}

TEST_F(NetworkAdServiceTest, ASecondShowOfAUsedAdShowsNothing) {
    Start();
    Run(0.1f);
    LogCapture log;
    service->Show("interstitial");
    // No frame runs between the two calls, so the first must use up the ad at once, not when the
    // client answers.
    service->Show("interstitial");
    Run(0.05f);
    EXPECT_EQ(client->Count("show"), 2) << "the banner's and one interstitial";
    EXPECT_TRUE(log.Contains("interstitial Ad Not Loaded Yet!"));
}

TEST_F(NetworkAdServiceTest, AShowErrorRaisesTheProblemReportsItsTextAndLoadsAgain) {
    Start();
    Run(0.1f);
    client->showFails = true;
    events.emplace(*service);
    service->Show("interstitial");
    Run(0.05f);
    EXPECT_EQ(events->Heard(), (std::vector<std::string>{"problem: interstitial"}));
    EXPECT_EQ(AdEvents().back(), "failed show interstitial interstitial show failed")
        << "the error text, not the client's record";
    client->showFails = false;
    Run(0.6f);
    EXPECT_EQ(events->Heard().back(), "load complete: interstitial");
}

TEST_F(NetworkAdServiceTest, FailedRequestsBackOffFromHalfASecondToAMinuteAndResetOnSuccess) {
    noFill = true;
    Start();
    // Tries at 0, 0.5, 1.5, 3.5, 7.5, 15.5, 31.5, 63.5, 123.5, 183.5 s (capped at 60 s).
    Run(0.1f);
    // The total of 186.1 s is past the tenth try at 183.5 s and short of the next at 243.5 s. The
    // wait doubles from 0.5 to 32 s, and the next doubling, 64, is cut to 60.
    Run(186);
    EXPECT_EQ(client->Count("request", "zone continue"), 10);
    EXPECT_FLOAT_EQ(service->NextRetryDelay("continue"), 60);
    client->noFill = false;
    // This reaches 246.1 s, past the try at 243.5 s, which now succeeds and puts the delay back to
    // 0.5 s.
    Run(60);
    EXPECT_TRUE(service->IsShowable("continue"));
    EXPECT_FLOAT_EQ(service->NextRetryDelay("continue"), 0.5f);
}

TEST_F(NetworkAdServiceTest, AFailedStartIsTriedAgainWithTheSameBackOff) {
    startFails = true;
    Start();
    Run(0.1f);
    // The total of 1.55 s is just past the third try at 1.5 s.
    Run(1.45f);
    EXPECT_EQ(client->Count("initialize"), 3) << "at 0, 0.5 and 1.5 s";
    client->startFails = false;
    // The total of 3.65 s takes in the fourth try at 3.5 s and leaves time for the ads to load.
    Run(2.1f);
    EXPECT_EQ(client->Count("initialize"), 4);
    EXPECT_TRUE(service->initializeSuccess);
    EXPECT_TRUE(service->IsShowable("interstitial"));
}

TEST_F(NetworkAdServiceTest, ConsentIsNoUntilAcceptedAndEveryChangeReachesTheClientAtOnce) {
    struct Case {
        int stored;  // 0: no answer yet
        bool consent;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        // The settings outlive each case, so the previous answer has to be removed for 0 to mean
        // no answer.
        settings.DeleteKey(AdConsent::Key);
        if (c.stored != 0)
            settings.SetInt(AdConsent::Key, c.stored);
        // Drops the previous case's service, so that the one added by Start is the only one in the
        // list.
        services = AdServices{"ad services"};
        Statics::ResetAll();
        scene = std::make_unique<Scene>();
        CreateGameManager();
        Start();
        Run(0.1f);
        // Makes sure there are requests to look at; with none, the loop below would pass without
        // checking anything.
        ASSERT_EQ(client->Count("request"), 4);
        for (const auto& call : client->calls) {
            if (call.operation == "request") {
                EXPECT_EQ(call.consent, c.consent) << call.argument;
            }
        }
    }
    // Works on the client of the last case, which began with a refusal. No frame runs before the
    // checks, so the change has to reach the client within the call.
    AdConsent::Answer(settings, true);
    EXPECT_TRUE(client->Consent());
    AdConsent::Forget(settings);
    EXPECT_FALSE(client->Consent());
}

}  // namespace
}  // namespace tuvelo::test
