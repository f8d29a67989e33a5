/*
 * Drives the daily reward and shop screens by entering their states and tapping widgets by path in
 * a launched economy. The tests then read back the saved notes, the on-screen texts, the sounds
 * played and the application state. Timed effects are passed by running the scene forward, and a
 * new day comes from moving the fixture's date, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include "effects/rewards/GetCoinEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/economy/EconomyFixture.h"
#include "screens/economy/RewardScreens.h"

namespace tuvelo::test {
namespace {

class RewardScreensTest : public EconomyScreensTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LaunchEconomy()); }
    bool Active(const UiLayout& l, const char* path) { return l.Find(path)->ActiveSelf(); }
    std::string Read(const UiLayout& l, const char* path) { return l.Get<Text>(path)->text; }
};

TEST_F(RewardScreensTest, TheDailyRewardIsClaimedOnceItsCoinsFlyAndTheScreenCloses) {
    Enter(AppState::DAILY_REWARD);
    const UiLayout& l = economy.dailyReward;
    EXPECT_TRUE(Active(l, "Card/Claim"));
    EXPECT_FALSE(Active(l, "Card/Close"));
    EXPECT_EQ(Read(l, "Card/Today/Value"), "20");
    EXPECT_EQ(Read(l, "Card/Tomorrow/Value"), "30");
    int flights = 0;
    const Subscription landed = GetCoinEffect::OnCoinsDisapear.Subscribe([&] { ++flights; });
    Tap(l, "Card/Claim");
    // The 20 coins are in the balance and on the label while the flight is still running, so
    // paying them does not wait for the flight to land.
    EXPECT_EQ(Int("coins"), 20);
    EXPECT_EQ(Read(l, "Coins/Value"), "20");
    EXPECT_FALSE(Active(l, "Card/Claim"));
    EXPECT_TRUE(economy.coinFlight->IsRunning());
    EXPECT_EQ(Played("Get Coins"), 1);
    scene->RunFor(3.0f);
    // One claim must raise the landing event exactly once, and the return to the main menu has
    // also happened within these 3 s.
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    // Back the same day: nothing to claim, and it says so.
    Enter(AppState::DAILY_REWARD);
    EXPECT_FALSE(Active(l, "Card/Claim"));
    EXPECT_TRUE(Active(l, "Card/Close"));
    EXPECT_TRUE(Active(l, "Card/Claimed"));
    economy.dailyRewardUI->Claim();  // a stray claim gives nothing
    EXPECT_EQ(Int("coins"), 20);
    // The next day the streak goes on.
    today.days += 1;
    // The screen is left and entered again so that it opens under the new date. The 30 it now
    // offers is what it promised as tomorrow's value the day before.
    Enter(AppState::MAIN_MENU);
    Enter(AppState::DAILY_REWARD);
    EXPECT_EQ(Read(l, "Card/Today/Value"), "30");
    EXPECT_EQ(Read(l, "Card/Streak"), "Day 2 in a row");
    Tap(l, "Card/Close");
    EXPECT_EQ(manager->State, AppState::DAILY_REWARD);  // the close button is hidden
}

TEST_F(RewardScreensTest, AHeartBoughtWithTooFewCoinsIsRefusedWithItsReason) {
    SetNote("coins", 40);
    SetNote("hearts", 3);
    Enter(AppState::SHOP);
    const UiLayout& l = economy.shop;
    Tap(l, "Heart/Buy");
    EXPECT_EQ(Int("coins"), 40);
    EXPECT_EQ(Int("hearts"), 3);
    EXPECT_TRUE(Active(l, "Message"));
    EXPECT_EQ(Read(l, "Message/Message Text"),
              "Not enough coins: a heart costs 90 and you have 40.");
    EXPECT_EQ(Played("Obstacle"), 1);
    scene->RunFor(3.0f);
    EXPECT_FALSE(Active(l, "Message"));
    SetNote("coins", 100);
    Tap(l, "Heart/Buy");
    // 100 - 90 leaves 10 coins, and 3 hearts become 4.
    EXPECT_EQ(Int("coins"), 10);
    EXPECT_EQ(Int("hearts"), 4);
    EXPECT_EQ(Read(l, "Hearts/Value"), "4");
    SetNote("hearts", 5);
    // Nothing is tapped here: the open shop notices the fifth heart while running and locks its
    // own button.
    scene->RunFor(0.1f);
    EXPECT_EQ(Read(l, "Heart/Title"), "Hearts full");
    EXPECT_FALSE(l.Get<Button>("Heart/Buy")->interactable);
}

TEST_F(RewardScreensTest, TheShopPaysAnAdWatchedToTheEnd) {
    Enter(AppState::SHOP);
    Tap(economy.shop, "Ad Stars/Watch");
    ASSERT_TRUE(Shown(adParts->panel));
    Tap(adParts->panel, "Card/Complete");
    scene->RunFor(0.5f);
    EXPECT_EQ(Int("stars"), 100);
    EXPECT_EQ(economy.shop.Get<Text>("Coins/Value")->text, "0");
}

}  // namespace
}  // namespace tuvelo::test
