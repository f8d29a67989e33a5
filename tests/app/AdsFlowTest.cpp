#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "AdServer.h"
#include "GameDriver.h"
#include "ads/AdManager.h"
#include "ads/AdScreen.h"
#include "ads/NetworkAdService.h"
#include "ads/RewardedButton.h"
#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/MemoryAnalytics.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {
namespace {

using nlohmann::json;

/// The house-ad server on a free loopback port, on a thread of its own, for one test.
class RunningAdServer {
public:
    explicit RunningAdServer(adserver::Options options) : _server(Prepare(options)) {
        const std::string loadError = _server.Load();
        EXPECT_EQ(loadError, "");
        std::string error;
        const auto port = _server.Bind(error);
        EXPECT_TRUE(port) << error;
        _port = port.value_or(0);
        _thread = std::thread([this] { _server.Listen(); });
        for (int i = 0; i < 2000 && !_server.IsRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningAdServer() {
        _server.Stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    adserver::Counts Counts() const { return _server.GetCounts(); }
    /// The server's request log, one object per request.
    std::vector<json> Log() const {
        std::vector<json> lines;
        std::ifstream in(_logFile);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }

private:
    adserver::Options Prepare(adserver::Options options) {
        options.port = 0;
        options.host = "127.0.0.1";
        options.creatives = TUVELO_ADSERVER_CREATIVES;
        options.logFile = (_folder / "requests.jsonl").string();
        _logFile = options.logFile;
        return options;
    }

    TempFolder _folder;
    std::string _logFile;
    adserver::AdServer _server;
    int _port = 0;
    std::thread _thread;
};

/// The whole game from the shipped content on a data folder of its own, taking its ads from
/// a house-ad server. Frames run as fast as they can; the network's answers come in between,
/// from its worker threads.
class AdsFlowTest : public ::testing::Test {
protected:
    ~AdsFlowTest() override {
        game.reset();
        Statics::ResetAll();
    }

    /// `ads` as `--ads` takes it: a server's address, or "none", "fill", "fail" for the ad
    /// network in memory. `consent`: the stored answer (1, -1), or 0 for none yet.
    void Launch(const std::string& ads, bool tutorialCompleted = true, int consent = 0) {
        game.reset();
        Statics::ResetAll();
        Random::Seed(3);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        auto memory = std::make_unique<MemoryAnalytics>();
        analytics = memory.get();
        services.analytics = std::move(memory);
        if (tutorialCompleted) {
            services.settings->SetString("tutorial completed", "yes");
            services.settings->SetString("guide seen main menu", "yes");
        }
        if (consent != 0)
            services.settings->SetInt("gdpr accepted", consent);
        // The menu's first-visit tour is not what these tests are about.
        services.settings->SetString("guide seen main menu", "yes");
        services.settings->SetString("guide seen skin shop", "yes");
        ChooseAdNetwork(ads, services);
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        states = GameManager::OnStateChange.Subscribe([this](AppState s) { seen.push_back(s); });
    }
    void Frame() {
        game->GetScene().Step(kHeadlessFrame);
        std::this_thread::yield();
    }
    /// Frames until `done`, or false after `seconds` of real game time (unscaled: an ad on the
    /// screen stops the scaled clock), however fast the build runs.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        const float until = game->GetScene().GetTime().unscaledTime + seconds;
        while (!done()) {
            if (game->GetScene().GetTime().unscaledTime > until)
                return false;
            Frame();
        }
        return true;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    AppState State() const { return game->Parts().gameManager->State; }
    AdScreen* Screen() const { return game->Parts().ads->adScreen; }
    void Tap(const Button& button) { test::Tap(*game, button); }
    Button& MenuButton(const char* path) {
        return *game->Parts().menus->mainMenu.Get<Button>(path);
    }
    int AdEvents(const std::string& action, const std::string& type) const {
        int n = 0;
        for (const AnalyticsEvent& e : analytics->Events()) {
            if (e.kind == "ad" && e.Field("action") == action && e.Field("type") == type)
                ++n;
        }
        return n;
    }
    int Seen(AppState state) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), state));
    }
    /// The autoplayer plays until `interstitials` levels were won and passed on through the
    /// interstitial (a lost level is played again; at most ten matches), then to the menu.
    void Autoplay(int interstitials, bool acceptConsent = true) {
        AutoPlayer* player = AddAutoPlayer(*game);
        player->acceptConsent = acceptConsent;
        for (int played = 1; played <= 10 && Seen(AppState::INTERSTITIAL) < interstitials;
             ++played) {
            ASSERT_TRUE(RunUntil([&] { return player->MatchesPlayed() >= played; }, 900));
            ASSERT_TRUE(RunUntil([&] { return State() == AppState::MAIN_MENU; }, 120));
        }
        ASSERT_GE(Seen(AppState::INTERSTITIAL), interstitials);
    }

    TempFolder folder;
    std::unique_ptr<Game> game;
    MemoryAnalytics* analytics = nullptr;
    Subscription states;
    std::vector<AppState> seen;
};

TEST_F(AdsFlowTest, InterstitialsShowBetweenLevelsAndTheServerCountsWhatTheGameReports) {
    RunningAdServer server({});
    Launch(server.Url());
    Autoplay(1);
    // Every won level goes on through an interstitial; a lost one is played again.
    const int interstitials = Seen(AppState::INTERSTITIAL);
    EXPECT_EQ(AdEvents("show", "interstitial"), interstitials);
    EXPECT_EQ(server.Counts().impressionsByFormat["interstitial"], interstitials)
        << "the server counted what the game reports";
    EXPECT_EQ(server.Counts().impressionsByFormat["banner"], 1);
    EXPECT_TRUE(game->Parts().ads->manager->IsBannerActive());
    // Each interstitial led on to the next level.
    const std::vector<AppState>& before = game->Parts().gameManager->StateMemory();
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        if (before[i] == AppState::INTERSTITIAL) {
            EXPECT_EQ(before[i + 1], AppState::LOAD);
        }
    }
    // The first requests went out before the consent answer, without it; later ones with it.
    const std::vector<json> log = server.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front()["path"], "/v1/init");
    // The banner may be shown before the answer; the interstitial, a level later, after it.
    json lastImpression;
    for (const json& line : log) {
        if (line["path"] == "/v1/impressions")
            lastImpression = line;
    }
    EXPECT_EQ(lastImpression["consent"], true) << lastImpression.dump();
    EXPECT_EQ(game->Services().settings->GetInt("gdpr accepted", 0), 1);
}

TEST_F(AdsFlowTest, ARewardedVideoCountsDownPaysWhenClosedAndLoadsAgain) {
    RunningAdServer server({});
    Launch(server.Url(), true, 1);
    ASSERT_TRUE(RunUntil([&] { return State() == AppState::MAIN_MENU; }, 10));
    RunFrames(60);  // the menu fades in
    auto* coinAd = MenuButton("Get Coins").Object().GetComponent<RewardedButton>();
    ASSERT_NE(coinAd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return coinAd->IsUsable(); }, 10));
    const int coins = game->Parts().mainNotepad->GetMessageInt("coins", 0);
    Tap(MenuButton("Get Coins"));
    ASSERT_TRUE(RunUntil([&] { return Screen()->IsShowing(); }, 10));
    EXPECT_EQ(game->GetScene().GetTime().timeScale, 0) << "the game stands still under the ad";
    EXPECT_FALSE(Screen()->closeControl->ActiveSelf()) << "the countdown comes first";
    EXPECT_FALSE(coinAd->IsUsable()) << "a shown ad is used up";
    const float shownAt = game->GetScene().GetTime().unscaledTime;
    ASSERT_TRUE(RunUntil([&] { return Screen()->closeControl->ActiveSelf(); }, 10));
    EXPECT_GE(game->GetScene().GetTime().unscaledTime - shownAt, Screen()->rewardSeconds - 0.05f);
    Tap(*Screen()->closeControl->GetComponent<Button>());
    EXPECT_FALSE(Screen()->IsShowing());
    EXPECT_EQ(game->GetScene().GetTime().timeScale, 1);
    ASSERT_TRUE(RunUntil([&] { return coinAd->IsUsable(); }, 10)) << "the next ad loads";
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("coins", 0), coins + 10);
    EXPECT_EQ(server.Counts().impressionsByFormat["rewarded"], 1);
    EXPECT_EQ(AdEvents("show", "rewarded video"), 1);
}

TEST_F(AdsFlowTest, AServerThatFailsEveryShowStillLetsTheGameGoOnToTheNextLevel) {
    adserver::Options failing;
    failing.failShow = 1;
    RunningAdServer server(failing);
    Launch(server.Url());
    Autoplay(1);
    EXPECT_EQ(Seen(AppState::INTERSTITIAL), 1);
    EXPECT_GE(AdEvents("failed show", "interstitial"), 1);
    EXPECT_EQ(server.Counts().impressions, 0);
    EXPECT_GE(server.Counts().failedShows, 1);
    EXPECT_FALSE(Screen()->IsShowing());
}

// `--ads none|fill|fail`: the network service, its requests and shows as with a server, over
// the ad network in memory.
TEST_F(AdsFlowTest, TheAdsFlagsNetworkInMemoryLoadsShowsOrFailsThroughTheNetworkService) {
    struct Case {
        const char* ads;
        bool loads;
        bool shows;
    };
    for (const Case c :
         {Case{"none", false, false}, Case{"fill", true, true}, Case{"fail", true, false}}) {
        SCOPED_TRACE(c.ads);
        Launch(c.ads, true, 1);
        ASSERT_NE(dynamic_cast<NetworkAdService*>(game->Parts().ads->manager->service), nullptr);
        ASSERT_TRUE(RunUntil([&] { return State() == AppState::MAIN_MENU; }, 10));
        RunFrames(60);  // the menu fades in; the network answers a frame later
        auto* coinAd = MenuButton("Get Coins").Object().GetComponent<RewardedButton>();
        EXPECT_EQ(coinAd->IsUsable(), c.loads);
        if (!c.loads)
            continue;
        Tap(MenuButton("Get Coins"));
        RunFrames(5);
        EXPECT_EQ(Screen()->IsShowing(), c.shows);
        EXPECT_EQ(AdEvents("show", "rewarded video"), 1);
        EXPECT_EQ(AdEvents("failed show", "rewarded video"), c.shows ? 0 : 1);
    }
}

// While the banner shows, the field's view fills the screen above it, as the screens do: the
// whole box, its tiles and the holder stand above the banner, where they stood beside the
// interface without it.
TEST_F(AdsFlowTest, AtPhoneSizeTheBoxTheTilesAndTheHolderMoveAboveTheBanner) {
    constexpr float kHeight = 640;
    float bannerTop = 0;
    /// The screen heights of the box's floor corners and the holder in a match at 360x640,
    /// and whether every tile stands above the banner's top.
    const auto play = [&](const std::string& ads) {
        Launch(ads, true, 1);
        game->Parts().input->SetScreenSize(360, static_cast<int>(kHeight));
        EXPECT_TRUE(RunUntil([&] { return State() == AppState::MAIN_MENU; }, 10));
        RunFrames(30);  // a loaded banner shows at once
        game->Parts().gameManager->ChangeStateTo(AppState::PLAY);
        RunFrames(150);  // the glide to the play pose; the tiles settle
        const UiQuad banner = Screen()->banner->GetComponent<RectTransform>()->ScreenCorners();
        bannerTop = Screen()->banner->ActiveSelf() ? std::max(banner[1].y, banner[2].y) : 0;
        const Camera& camera = *Camera::Main(game->GetScene());
        const auto& box = game->Assets().match->settings.box;
        std::vector<float> heights;
        for (float x : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const Vector3 corner{x * (box.width / 2 + box.wallThickness), 0,
                                     z * (box.depth / 2 + box.wallThickness)};
                heights.push_back(camera.WorldToScreenPoint(box.position + corner).y);
            }
        }
        const Vector3 holder = Holder::Get("player holder")->center->Position();
        heights.push_back(camera.WorldToScreenPoint(holder).y);
        for (const Tile* tile : Tile::GetCurrentActiveTiles()) {
            EXPECT_GT(camera.WorldToScreenPoint(tile->GetTransform().Position()).y, bannerTop)
                << "the tile " << tile->ID() << " (" << ads << ")";
        }
        return heights;
    };
    const std::vector<float> without = play("none");
    ASSERT_EQ(bannerTop, 0) << "no banner";
    const std::vector<float> with = play("fill");
    ASSERT_GT(bannerTop, 40) << "the banner shows";
    for (std::size_t i = 0; i < with.size(); ++i) {
        EXPECT_GT(with[i], bannerTop) << i;
        EXPECT_NEAR(with[i], bannerTop + without[i] * (kHeight - bannerTop) / kHeight, 1.0f)
            << i << ": squeezed into the screen above the banner";
    }
}

TEST_F(AdsFlowTest, ASlowServerStallsNoFrame) {
    adserver::Options slow;
    slow.latencyMs = 5000;
    RunningAdServer server(slow);
    Launch(server.Url());
    const auto start = std::chrono::steady_clock::now();
    RunFrames(30);
    // Thirty frames ran while the start request was still on its way: none waited for it.
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(slow.latencyMs));
    EXPECT_EQ(State(), AppState::MAIN_MENU);
    auto* service = dynamic_cast<NetworkAdService*>(game->Parts().ads->manager->service);
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(service->initializeSuccess) << "the answer has not come yet";
}

TEST_F(AdsFlowTest, AServerWithNothingToFillIsAskedLessAndLessOftenAsItsLogShows) {
    adserver::Options empty;
    empty.fill = 0;
    RunningAdServer server(empty);
    Launch(server.Url());
    // A placement is asked at 0, 0.5, 1.5, 3.5, 7.5, 15.5 and 31.5 s of game time. The waits
    // are read on the game's clock, as the server's log shows each request arriving: its own
    // wall-clock times depend on how busy the machine is.
    auto interstitialRequests = [&server] {
        std::size_t n = 0;
        for (const json& line : server.Log()) {
            if (line["path"] == "/v1/ads" && line.value("placement", "") == "house-interstitial")
                ++n;
        }
        return n;
    };
    std::vector<float> asked;
    const float until = 40;
    while (game->GetScene().GetTime().time < until) {
        Frame();
        for (std::size_t n = interstitialRequests(); asked.size() < n;)
            asked.push_back(game->GetScene().GetTime().time);
    }
    ASSERT_GE(asked.size(), 5u);
    EXPECT_LE(asked.size(), 8u) << "not two requests a second: 80 in 40 s";
    EXPECT_GT(asked.back() - asked[asked.size() - 2], asked[1] - asked[0])
        << "the waits between tries grow";
}

TEST_F(AdsFlowTest, ADownServerLeavesTheGameWithoutAdsAndRewardedButtonsWaiting) {
    std::string downUrl;
    {
        RunningAdServer gone({});
        downUrl = gone.Url();
    }
    Launch(downUrl);
    Autoplay(1);
    EXPECT_EQ(Seen(AppState::INTERSTITIAL), 1) << "passed straight on";
    EXPECT_EQ(AdEvents("show", "interstitial"), 0);
    EXPECT_FALSE(MenuButton("Get Coins").interactable);
    EXPECT_TRUE(
        MenuButton("Get Coins").Object().GetComponent<RewardedButton>()->waitCircle->ActiveSelf());
}

TEST_F(AdsFlowTest, ARejectedConsentIsCarriedByEveryRequestAfterTheAnswer) {
    RunningAdServer server({});
    Launch(server.Url());
    Autoplay(1, false);
    EXPECT_EQ(game->Services().settings->GetInt("gdpr accepted", 0), -1);
    int requests = 0;
    for (const json& line : server.Log()) {
        if (line["path"] == "/v1/ads" || line["path"] == "/v1/impressions") {
            ++requests;
            EXPECT_EQ(line["consent"], false) << line.dump();
        }
    }
    EXPECT_GT(requests, 12) << "the placements were asked for and shown";
}

}  // namespace
}  // namespace tuvelo
