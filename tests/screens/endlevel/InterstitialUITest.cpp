/*
 * Follows the interstitial state from its opening to the next level's load, with a scripted ad
 * service in place of a real one. Whether the ad closes, fails to show, is not loaded or
 * disappears before its turn, the outcome must be one more load. The tests flip the service's
 * loaded flag or raise its events by hand, then compare relay->loads with the count taken at
 * set-up.
 */
#include <gtest/gtest.h>

#include "screens/menus/MenuFixture.h"

namespace tuvelo::test {
namespace {

class InterstitialUITest : public MenuTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LaunchWithScriptedAds());
        StartLevel();
        // Taken after StartLevel, so that the loads of launching and starting do not count.
        loads = relay->loads;
    }
    int loads = 0;
};

TEST_F(InterstitialUITest, ALoadedAdIsShownTwoFrameEndsLaterAndItsCloseLoadsTheNextLevel) {
    manager->ChangeStateTo(AppState::INTERSTITIAL);
    EXPECT_TRUE(scripted->shown.empty());
    Frame();
    EXPECT_TRUE(scripted->shown.empty());
    Frame();
    ASSERT_EQ(scripted->shown, (std::vector<std::string>{"interstitial"}));
    scene->RunFor(2.0f);
    EXPECT_EQ(manager->State, AppState::INTERSTITIAL);  // the ad is up

    // Close events carry the placement's name, and one for another placement must not end this
    // screen.
    scripted->OnClose.Raise(std::string("get more coin"));  // another placement's
    EXPECT_EQ(manager->State, AppState::INTERSTITIAL);
    scripted->OnClose.Raise(std::string("interstitial"));
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(InterstitialUITest, WithNothingLoadedTheScreenLoadsWithinItsActivation) {
    scripted->loaded = false;
    manager->ChangeStateTo(AppState::INTERSTITIAL);
    // Checked without running a frame: the load and the change to the main menu happen inside
    // ChangeStateTo itself.
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_TRUE(scripted->shown.empty());
    Frame();
    EXPECT_TRUE(Shown(menus.mainMenu));
    EXPECT_FALSE(Shown(end.interstitial));
}

TEST_F(InterstitialUITest, AFailedShowMovesOnAsACloseDoes) {
    manager->ChangeStateTo(AppState::INTERSTITIAL);
    scene->RunFor(0.1f);
    ASSERT_EQ(scripted->shown.size(), 1u);
    scripted->ReportShowError("interstitial");
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    scripted->OnClose.Raise(std::string("interstitial"));  // a late close changes nothing more
    EXPECT_EQ(relay->loads, loads + 1);
}

TEST_F(InterstitialUITest, AnAdGoneBeforeItsShowMovesOnWithoutWaiting) {
    manager->ChangeStateTo(AppState::INTERSTITIAL);
    // The ad was there when the screen opened, so the show was scheduled. The flag has to be
    // looked at again when the show is due, or the screen would wait for a close that cannot come.
    scripted->loaded = false;  // used up between the screen's opening and its show
    scene->RunFor(0.1f);
    EXPECT_TRUE(scripted->shown.empty());
    EXPECT_EQ(relay->loads, loads + 1);
}

}  // namespace
}  // namespace tuvelo::test
