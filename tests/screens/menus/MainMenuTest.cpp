/*
 * Plays the main menu inside the full screen set that `MenuTest` builds: fingers tap laid-out
 * widgets, frames run, and the outcome is read from the game state, the notes and the widget
 * texts. `Launch` or `LaunchWithScriptedAds` has to come first, since it fills the pointers the
 * tests use. Notes are then written directly, and a change to LOAD brings the game back to a
 * freshly opened menu, because the relay moves on to MAIN_MENU from inside it. The first fixture
 * uses the virtual ads with their panel, the second a scripted service whose ads the test
 * completes or fails itself.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "ads/FakeRewardedAd.h"
#include "core/notepad/Notepad.h"
#include "match/scoreviews/StartNotice.h"
#include "platform/ui/Text.h"
#include "screens/menus/MainMenu.h"
#include "screens/menus/MainMenuUI.h"
#include "screens/switcher/ErrorUI.h"

namespace tuvelo::test {
namespace {

class MainMenuTest : public MenuTest {
protected:
    // A fatal failure inside `Launch` would only return from `Launch`; the wrapper ends the set-up
    // too, before null pointers are used. Subscribing after the launch keeps its own events out of
    // the counts.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        _startSub = StartNotice::StartBegin.Subscribe([this] { ++starts; });
        _eventSub = analytics.OnEvent.Subscribe([this](const AnalyticsEvent& e) {
            // Other kinds of event are skipped before the `name` field is dereferenced.
            if (e.kind == "progression")
                levelStarts.push_back({*e.Field("name"), manager->State});
        });
    }

    // The state is copied when the event arrives; read after the test's frames, it would only show
    // where the game ended up.
    struct LevelStart {
        std::string name;
        AppState stateWhenSent;
    };
    int starts = 0;
    std::vector<LevelStart> levelStarts;

private:
    // Declared after the counter and the list their callbacks write to, so they are destroyed
    // before them.
    Subscription _startSub, _eventSub;
};

// The start has two steps: the notice goes out with the tap, while the state change and the
// progression event wait for `startDuration`.
TEST_F(MainMenuTest, ATapOnTheOpenSceneStartsTheLevelAfterTheStartDelay) {
    notepad->Add("level", "3", false);
    ASSERT_EQ(manager->State, AppState::MAIN_MENU);
    ASSERT_TRUE(Shown(menus.mainMenu));

    TapAt(kOpenScene);  // three frames: down, held, up
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_TRUE(levelStarts.empty());

    scene->RunFor(menus.mainMenuStart->startDuration);
    EXPECT_EQ(manager->State, AppState::PLAY);
    EXPECT_TRUE(Shown(menus.play));
    EXPECT_FALSE(Shown(menus.mainMenu));
    ASSERT_EQ(levelStarts.size(), 1u);
    // The event carries the note's own number, 3, not the number counted from one that the cover
    // shows.
    EXPECT_EQ(levelStarts[0].name, "Level_3");
    EXPECT_EQ(levelStarts[0].stateWhenSent, AppState::PLAY);
}

TEST_F(MainMenuTest, TheMenuShowsTheLevelCountedFromOneAndTheHearts) {
    notepad->Add("level", "0", false);
    notepad->Add("hearts", "2", false);
    manager->ChangeStateTo(AppState::LOAD);
    EXPECT_EQ(menus.mainMenu.Get<Text>("Cover/Level")->text, "1");
    EXPECT_EQ(menus.mainMenu.Get<Text>("Hearts/Value")->text, "2");
    // No reload follows this one: 2 + 1 has to reach the open menu's text through the note itself.
    notepad->AddIntMessage("hearts", 1, true);  // a heart ad watched from the menu
    EXPECT_EQ(menus.mainMenu.Get<Text>("Hearts/Value")->text, "3");
    // A damaged level note counts as level 0, as the level builder reads it: it shows 1.
    notepad->Add("level", "abc", false);
    manager->ChangeStateTo(AppState::LOAD);
    EXPECT_EQ(menus.mainMenu.Get<Text>("Cover/Level")->text, "1");
}

TEST_F(MainMenuTest, TapsOnTheMenusWidgetsDoNotStartTheLevel) {
    for (const char* path : {"Hearts", "Coins", "Hearts/Value"}) {
        Tap(menus.mainMenu, path);
        // One second outlasts the start delay, so a start wrongly set off by the tap would show up
        // here.
        scene->RunFor(1.0f);
        EXPECT_EQ(manager->State, AppState::MAIN_MENU) << path;
    }
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(levelStarts.empty());
}

TEST_F(MainMenuTest, OneActivationStartsOneLevelHoweverManyTaps) {
    TapAt(kOpenScene);
    TapAt({100, 300});
    scene->RunFor(1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(levelStarts.size(), 1u);
    // The memory ends with the state that was left, so PLAY was entered straight from the menu.
    EXPECT_EQ(manager->StateMemory().back(), AppState::MAIN_MENU);

    // Back in the main menu, the next tap starts the next level.
    manager->ChangeStateTo(AppState::LOAD);
    Frame();
    ASSERT_EQ(manager->State, AppState::MAIN_MENU);
    StartLevel();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(levelStarts.size(), 2u);
}

// The start notice has already gone out with the tap, so only the state and the progression events
// are checked: the pending start must be dropped once SETTINGS is open.
TEST_F(MainMenuTest, LeavingTheMenuDuringTheStartDelayStartsNothing) {
    TapAt(kOpenScene);
    Tap(menus.mainMenu, "Settings");
    EXPECT_EQ(manager->State, AppState::SETTINGS);
    scene->RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::SETTINGS);
    EXPECT_TRUE(levelStarts.empty());
}

TEST_F(MainMenuTest, TheCoverSlidesInWithTheMenuAndAwayAtTheStart) {
    auto* cover = menus.mainMenu.Get<RectTransform>("Cover");
    // The two end positions come from marker elements in the layout, so the test follows the
    // layout when it is moved about.
    const Vector2 shown = menus.mainMenu.Get<RectTransform>("Cover Shown")->anchoredPosition;
    const Vector2 gone = menus.mainMenu.Get<RectTransform>("Cover Gone")->anchoredPosition;
    EXPECT_NE(cover->anchoredPosition, shown);
    scene->RunFor(menus.cover->duration + 0.05f);
    EXPECT_EQ(cover->anchoredPosition, shown);
    TapAt(kOpenScene);
    scene->RunFor(menus.cover->duration);
    EXPECT_EQ(cover->anchoredPosition, gone);
}

TEST_F(MainMenuTest, TheCountersAreReannouncedTwoFramesAfterTheMenuOpens) {
    std::vector<std::string> announced;
    // Subscribed before the reload, so a note announced too early would be caught as well.
    Subscription sub = Notepad::Broadcast.Subscribe(
        [&](const Note& note) { announced.push_back(note.Title() + "=" + note.Message()); });
    manager->ChangeStateTo(AppState::LOAD);  // back to a fresh main menu
    Frame();  // the switcher opens it at once; the first frame end passes
    EXPECT_TRUE(announced.empty());
    Frame();
    // Comparing the whole list also fixes the order, hearts before level, and rules out any
    // further announcement up to this frame.
    EXPECT_EQ(announced, (std::vector<std::string>{"hearts=5", "level=0"}));
}

TEST_F(MainMenuTest, TheCoinAdPaysTenCoinsAndTheTotalShowsThem) {
    notepad->Add("coins", "40", false);
    manager->ChangeStateTo(AppState::LOAD);
    Frame();
    auto* total = menus.mainMenu.Get<Text>("Coins/Value");
    EXPECT_EQ(total->text, "40");
    Transform& button = menus.mainMenu.Find("Get Coins")->GetTransform();
    // Stops partway through a pulse, where the scale is above one.
    scene->RunFor(0.3f);
    EXPECT_TRUE(menus.mainMenuUI->tweensStart);  // the ad is ready: the button pulses
    EXPECT_GT(button.LocalScale().x, 1.0f);

    Tap(menus.mainMenu, "Get Coins");
    EXPECT_FALSE(menus.mainMenuUI->tweensStart);
    // The tap must put back the exact scale, not leave the button at whatever size the pulse had
    // reached.
    EXPECT_EQ(button.LocalScale(), Vector3::One());
    ASSERT_TRUE(adParts->panel.Root()->ActiveInHierarchy());
    Tap(adParts->panel, "Card/Complete");
    // 40 + 10.
    EXPECT_EQ(Int("coins"), 50);
    EXPECT_EQ(total->text, "50");
    scene->RunFor(2.0f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);  // the reward starts no level
}

// The handler is called with the placement names directly: hearts go 3 to 4, stars 7 to 107, and
// the last two names change none of the three notes.
TEST_F(MainMenuTest, RewardsOfOtherPlacementsAreCountedAndUnknownOnesIgnored) {
    notepad->Add("hearts", "3", false);
    notepad->Add("stars", "7", false);
    notepad->Add("coins", "0", false);
    MainMenuUI& ui = *menus.mainMenuUI;
    ui.HandleWatchComplete("get more heart");
    ui.HandleWatchComplete("get more star");
    ui.HandleWatchComplete("continue");
    ui.HandleWatchComplete("");
    EXPECT_EQ(Int("hearts"), 4);
    EXPECT_EQ(Int("stars"), 107);
    EXPECT_EQ(Int("coins"), 0);
}

TEST_F(MainMenuTest, AMouseThatIsNoFingerStartsTheLevelOnlyOffTheWidgets) {
    // With this off, the mouse reaches the menu as a mouse and not as a finger, so the menu has to
    // tell widgets from open scene on that path too.
    input->SetMouseActsAsFinger(false);
    Finger mouse(*scene, *input, Finger::Source::Mouse);
    const UiQuad hearts = menus.mainMenu.Get<RectTransform>("Hearts")->ScreenCorners();
    // Opposite corners averaged give the middle of the widget.
    mouse.Tap((hearts[0] + hearts[2]) * 0.5f);
    scene->RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    mouse.Tap(kOpenScene);
    scene->RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::PLAY);
    EXPECT_EQ(levelStarts.size(), 1u);
}

// Here an ad request is only recorded; its completion or failure comes when the test raises it.
class MainMenuScriptedAdsTest : public MenuTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LaunchWithScriptedAds()); }
};

TEST_F(MainMenuScriptedAdsTest, AFailedCoinAdShowsTheServicesMessageAndTheMenuGoesOn) {
    Frame();  // the menu found the ad manager
    Tap(menus.mainMenu, "Get Coins");
    ASSERT_EQ(scripted->shown, (std::vector<std::string>{"get more coin"}));
    scripted->ReportShowError("get more coin");
    EXPECT_EQ(manager->State, AppState::ERROR);
    EXPECT_EQ(switcher.errorUI->errorText->text, std::string(AdService::errorMessage));
    scene->RunFor(1.0f);  // the dialog pops in
    Tap(switcher.message, "Default Panel/Close");
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    // The failed ad must leave the menu able to start a level.
    StartLevel();
    EXPECT_EQ(manager->State, AppState::PLAY);
}

TEST_F(MainMenuScriptedAdsTest, ATapOnTheCoinButtonShowsTheAdAndStartsNoLevel) {
    Tap(menus.mainMenu, "Get Coins");
    scene->RunFor(1.0f);
    EXPECT_EQ(scripted->shown, (std::vector<std::string>{"get more coin"}));
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    scripted->FireWatch("get more coin");
    EXPECT_EQ(Int("coins"), 10);
}

TEST_F(MainMenuScriptedAdsTest, TheCoinButtonPulsesOnlyOnceTheCoinAdHasLoaded) {
    // Set before the reload, so that the reopened menu finds no ad ready.
    scripted->loaded = false;
    manager->ChangeStateTo(AppState::LOAD);
    Frame();
    EXPECT_FALSE(menus.mainMenuUI->tweensStart);
    scripted->OnLoadComplete.Raise(std::string("interstitial"));
    EXPECT_FALSE(menus.mainMenuUI->tweensStart);
    // `loaded` is still false, so it is the event for this placement that starts the pulse; the
    // one for another placement did not.
    scripted->OnLoadComplete.Raise(std::string("get more coin"));
    EXPECT_TRUE(menus.mainMenuUI->tweensStart);
}

}  // namespace
}  // namespace tuvelo::test
