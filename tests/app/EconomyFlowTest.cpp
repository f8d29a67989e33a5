/*
 * Plays the economy through its buttons on a headless game and compares the notes with what the
 * screens show. Each test begins with `Launch`, which stores the starting notes and builds a game;
 * taps and timed frames then drive it, and `Note` and `Read` give the outcome. A second `Launch`
 * in a test acts as a restart: the game and the statics are made anew while the data folder stays.
 * Screens are awaited with a time limit, so one that never opens fails the test instead of hanging
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/services/MemoryAdNetworkClient.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/economy/EconomyScreens.h"
#include "screens/economy/StarTimerDriver.h"
#include "screens/switcher/UIController.h"
#include "screens/widgets/Footer.h"
#include "screens/widgets/StarTimer.h"
#include "support/ReturningPlayer.h"

namespace tuvelo {
namespace {

/// The assembled game from the shipped content, played through its widgets: the star timer
/// in a match, the chest room, the daily reward and the shop.
class EconomyFlowTest : public ::testing::Test {
protected:
    // The game is destroyed before the statics are reset, the same order `Launch` keeps between
    // two games.
    ~EconomyFlowTest() override {
        game.reset();
        Statics::ResetAll();
    }
    /// A launch past the tutorial on the test's folder, with notes stored beforehand.
    void Launch(std::initializer_list<std::pair<const char*, int>> notes = {}) {
        game.reset();
        Statics::ResetAll();
        Random::Seed(7);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        test::SetReturningPlayer(*services.settings);
        // Ads from the test network in memory that loads nothing: no server is reached.
        ChooseAdNetwork(std::string("none"), services);
        // Notes go in as strings under their own keys, before `Create` takes the services by move.
        // A key that isn't listed keeps the value an earlier launch in the same test left in the
        // folder.
        for (const auto& [key, value] : notes)
            services.settings->SetString(key, std::to_string(value));
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        Frame();
    }
    void Frame() { test::Frame(*game); }
    /// Frames of `seconds` of real time (game time stands still while paused).
    void RunFor(float seconds) { test::RunFor(*game, seconds); }
    template <typename F>
    bool RunUntil(F done, float seconds) {
        return test::RunUntil(*game, done, seconds);
    }
    AppState State() { return game->Parts().gameManager->State; }
    int Note(const char* key) { return game->Parts().mainNotepad->GetMessageInt(key, 0); }
    void Tap(const std::string& name) { test::TapButton(*game, name); }
    const UiLayout& Room() { return game->Parts().economy->chestRoom; }
    std::string Read(const UiLayout& l, const std::string& path) { return l.Get<Text>(path)->text; }

    // One folder serves all launches of a test, which is what carries balances over a restart. It
    // is declared before the game so that it is also destroyed after it.
    TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(EconomyFlowTest, AMatchsStarsFollowTheStarTimersThirdsAndStandStillOutsidePlay) {
    Launch({{"level", 3}});
    AutoPlayer* player = AddAutoPlayer(*game);
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::PLAY; }, 10));
    player->Object().SetActive(false);  // the test plays slowly: it waits
    ContinuesTimer& timer = *game->Parts().economy->starTimer;
    // The level's run is long (its tiles' worth), longer than an idle match lasts: the test
    // runs it again over 9 seconds.
    EXPECT_GE(timer.duration, 30.0f);
    EXPECT_TRUE(timer.InRun());
    // Set before `PlayTimer` starts the new run: 9 seconds give thirds of 3 seconds, each costing
    // one star.
    timer.duration = 9;
    timer.PlayTimer();
    const float third = 3;
    EXPECT_EQ(Note("achieved stars count"), 3);
    // 2.5 seconds played is half a second short of the first third's end, so all three stars
    // remain.
    RunFor(third - 0.5f);
    EXPECT_EQ(Note("achieved stars count"), 3);
    // The pause stops the stars' clock with the game's.
    Tap("Pause");
    ASSERT_EQ(State(), AppState::PAUSE);
    // Six seconds of pause would cross two thirds if the clock ran on, so the unchanged 3 stars
    // below prove that it stood still.
    RunFor(third * 2);
    Tap("Continue");
    ASSERT_EQ(State(), AppState::PLAY);
    EXPECT_EQ(Note("achieved stars count"), 3);
    // Play time is now 2.5 + 1 = 3.5 seconds, past the first third at 3, which leaves 2 stars.
    RunFor(1.0f);
    EXPECT_EQ(Note("achieved stars count"), 2);
    // Giving up offers the lost level's choices; the stars' clock stands still there.
    Tap("Give Up");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::BEYOND_LIMITS; }, 10));
    // If these 5 seconds counted, the run would reach at least 8.5 seconds, past the second third
    // at 6, and another star would be gone.
    RunFor(5.0f);
    EXPECT_EQ(Note("achieved stars count"), 2);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(EconomyFlowTest, TheLevelChestOpensAtLevelFiveAndAddsExactlyWhatItShows) {
    Launch({{"level", 4}});
    Tap("Chests Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::CHEST_ROOM; }, 1));
    EXPECT_EQ(Read(Room(), "Level Chest/Period"), "Levels won 4/5");
    EXPECT_FALSE(Room().Find("Level Chest/Open Button")->ActiveSelf());
    // Overwrites the stored level 4 on the same folder, so the chest is seen on both sides of its
    // threshold of 5.
    Launch({{"level", 5}});
    Tap("Chests Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::CHEST_ROOM; }, 1));
    ASSERT_TRUE(Room().Find("Level Chest/Open Button")->ActiveSelf());
    // Read before the chest is opened, so that the differences afterwards are exactly what it
    // paid. The test needs no fixed gift amounts this way.
    const int coins = Note("coins"), stars = Note("stars");
    Tap("Open Button");
    EXPECT_EQ(Read(Room(), "Level Chest/Gifts/Slot 1/Gift 1 Count"),
              "+" + std::to_string(Note("coins") - coins));
    EXPECT_EQ(Read(Room(), "Level Chest/Gifts/Slot 2/Gift 2 Count"),
              "+" + std::to_string(Note("stars") - stars));
    // Without this a chest that paid no coins and showed "+0" would pass the comparison above.
    EXPECT_GT(Note("coins"), coins);
    EXPECT_FALSE(Room().Find("Level Chest/Open Button")->ActiveSelf());
    EXPECT_EQ(Read(Room(), "Level Chest/Period"), "Levels won 5/10");
    // The note holds the new balance right after the tap; the counter on the screen is only
    // compared three seconds later.
    RunFor(3.0f);
    EXPECT_EQ(Read(Room(), "Coins/Value"), std::to_string(Note("coins")));
    // Kept: the next launch has the chest closed and the coins.
    const int paid = Note("coins");
    Launch();
    EXPECT_EQ(Note("coins"), paid);
    EXPECT_EQ(Note("level chest count"), 1);
}

TEST_F(EconomyFlowTest, TheDailyRewardIsClaimedOncePerDayAlsoAcrossARestart) {
    Launch();
    Tap("Daily Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::DAILY_REWARD; }, 1));
    Tap("Claim");
    // The coins are in the note at once, before the screen closes, so the payment doesn't depend
    // on the flight ending.
    EXPECT_EQ(Note("coins"), 20);
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 5))
        << "the screen closes when the coins have flown";
    // No notes are passed, so the 20 coins and the claimed state can only come from what the first
    // launch stored.
    Launch();
    EXPECT_EQ(Note("coins"), 20);
    Tap("Daily Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::DAILY_REWARD; }, 1));
    const UiLayout& daily = game->Parts().economy->dailyReward;
    EXPECT_FALSE(daily.Find("Card/Claim")->ActiveSelf());
    EXPECT_TRUE(daily.Find("Card/Claimed")->ActiveSelf());
    Tap("Close");
    EXPECT_EQ(State(), AppState::MAIN_MENU);
    EXPECT_EQ(Note("coins"), 20);
}

TEST_F(EconomyFlowTest, APurchaseWithTooFewCoinsIsRefusedWithItsMessageAndChangesNothing) {
    // 40 coins are 50 short of the heart's price of 90.
    Launch({{"coins", 40}, {"hearts", 2}});
    Tap("Shop Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::SHOP; }, 1));
    Tap("Buy");
    const UiLayout& shop = game->Parts().economy->shop;
    EXPECT_TRUE(shop.Find("Message")->ActiveSelf());
    EXPECT_EQ(Read(shop, "Message/Message Text"),
              "Not enough coins: a heart costs 90 and you have 40.");
    EXPECT_EQ(Note("coins"), 40);
    EXPECT_EQ(Note("hearts"), 2);
    // The restart shows that the refusal left the stored balances alone too, not just those in the
    // running game.
    Launch();
    EXPECT_EQ(Note("coins"), 40);
    EXPECT_EQ(Note("hearts"), 2);
}

TEST_F(EconomyFlowTest, ABoughtHeartPopsAPlusOneByTheHeartsThatShrinksAway) {
    Launch({{"coins", 200}, {"hearts", 3}});
    Tap("Shop Tab");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::SHOP; }, 1));
    RunFor(0.5f);
    // Points into the running game, so it holds only until the next `Launch` or the end of the
    // test.
    const GameObject* plusOne = game->Parts().economy->shop.Find("Hearts/Plus One");
    EXPECT_FALSE(plusOne->ActiveSelf()) << "nothing gained on opening";
    Tap("Buy");
    EXPECT_EQ(Note("hearts"), 4);
    // 200 coins less the price of 90 leaves 110.
    EXPECT_EQ(Note("coins"), 110);
    EXPECT_TRUE(plusOne->ActiveSelf());
    RunFor(1.5f);
    EXPECT_FALSE(plusOne->ActiveSelf());
}

TEST_F(EconomyFlowTest, EveryMenuScreenHasAFingerSizedTabAndLeavesTheFooterItsBand) {
    Launch();
    RunFor(0.5f);
    const Footer& footer = game->Parts().footer;
    std::vector<AppState> tabs;
    for (const WorkingState* tab : footer.tabs)
        tabs.push_back(tab->State());
    // Comparing whole vectors checks the order of the tabs as well as their presence.
    EXPECT_EQ(tabs, (std::vector<AppState>{AppState::MAIN_MENU, AppState::CHEST_ROOM,
                                           AppState::DAILY_REWARD, AppState::SHOP,
                                           AppState::GALLERY, AppState::CHANGE_SKIN}));
    // Corner 1 lies above corner 0 and corner 2 to its right, with y growing upwards, so this is
    // the upper edge of the footer's body.
    const float footerTop = footer.layout.Get<RectTransform>("Body")->CanvasCorners()[1].y;
    for (const WorkingState* tab : footer.tabs) {
        const UiQuad c = tab->Object().GetComponent<RectTransform>()->CanvasCorners();
        const std::string name = tab->Object().Name();
        EXPECT_GE(c[2].x - c[0].x, 72.0f) << name;
        EXPECT_GE(c[1].y - c[0].y, 72.0f) << name;
        // Each tab is tapped from the screen the previous one opened, without going back to the
        // menu. The first tab's state, `MAIN_MENU`, already holds, so its wait is met from the
        // start.
        Tap(name);
        ASSERT_TRUE(RunUntil([&] { return State() == tab->State(); }, 2)) << name;
        RunFor(1.5f);  // the screen's own slides settle
        const RectTransform* screen = nullptr;
        for (const UIState& ui : game->Parts().screens->controller->uis) {
            if (ui.state == tab->State())
                screen = ui.UI;
        }
        ASSERT_NE(screen, nullptr) << name;
        // Below the screen's own background nothing shows in the footer's band.
        for (const Graphic* g : screen->Object().GetComponentsInChildren<Graphic>()) {
            // The screen's own background may reach under the footer, and a graphic with zero
            // alpha can't be seen there.
            if (&g->Object() == &screen->Object() || g->color.a <= 0)
                continue;
            // Starts above any real corner so that the first one replaces it; the lowest of all
            // corners is then the graphic's bottom, however it is turned.
            float bottom = 1e9f;
            for (const Vector2 corner : g->Object().GetComponent<RectTransform>()->CanvasCorners())
                bottom = std::min(bottom, corner.y);
            // Half a canvas unit of overlap is tolerated.
            EXPECT_GE(bottom, footerTop - 0.5f) << name << ": " << g->Object().Name();
        }
        EXPECT_TRUE(footer.footer->activationSwitch->ActiveSelf()) << name;
    }
}

}  // namespace
}  // namespace tuvelo
