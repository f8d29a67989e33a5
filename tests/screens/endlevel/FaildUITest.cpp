/*
 * Exercises the two lost-level screens, the failed one and the out-of-limits one, with their
 * choices to restart, leave, pay or watch an ad. The fixture starts a level and then logs the
 * state changes with their scene times, along with the heart-loss notes. Show enters a state and
 * clears that log, so TimeOf answers for what the player's choice caused. Most choices first cost
 * a heart and raise a message dialog, and CloseMessage has to dismiss it before the load goes on.
 * The order and spacing of LOAD and PLAY is what sets the paths apart.
 */
#include <gtest/gtest.h>

#include "core/BroadCast.h"
#include "core/notepad/Notepad.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/BeyondLimitUI.h"
#include "screens/endlevel/FaildUI.h"
#include "screens/menus/MenuFixture.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/Toast.h"

namespace tuvelo::test {
namespace {

/// The lost-level screens, shown as their states (which only the scene enters).
class FaildUITest : public MenuTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        // The level starts before the subscriptions exist, so its own state changes stay out of
        // the log.
        StartLevel();
        _noteSub = Notepad::Broadcast.Subscribe([this](const Note& note) {
            if (note.Title() == "faild ui")
                heartLosses.push_back(note.Message());
        });
        _stateSub = GameManager::OnStateChange.Subscribe([this](AppState s) {
            changes.push_back({s, scene->GetTime().time});
        });
    }
    void Show(AppState state) {
        manager->ChangeStateTo(state);
        Frame();
        // Drops the entry for the state just shown. A test that checks for LOAD or PLAY then sees
        // those that follow a tap.
        changes.clear();
    }
    /// Closes the message dialog once it has popped in.
    void CloseMessage(const char* panel) {
        // The dialog needs time to pop in before its close button can be tapped.
        scene->RunFor(1.0f);
        ASSERT_TRUE(switcher.message.Find(panel)->ActiveInHierarchy()) << panel;
        Tap(switcher.message, std::string(panel) + "/Close");
    }
    float TimeOf(AppState state) const {
        // Gives the first time the state was entered since Show, or -1 if it was not. Scene time
        // is not negative, so a result below 0 reads as "has not happened".
        for (const auto& c : changes) {
            if (c.state == state)
                return c.time;
        }
        return -1;
    }

    struct Change {
        AppState state;
        float time;
    };
    std::vector<Change> changes;
    std::vector<std::string> heartLosses;

private:
    // Declared after the vectors their handlers write to, and therefore destroyed before them.
    Subscription _noteSub, _stateSub;
};

TEST_F(FaildUITest, RestartWithHeartsLeftReloadsAndPlaysATenthOfASecondLater) {
    notepad->Add("hearts", "2", false);
    Show(AppState::FAILD);
    EXPECT_EQ(end.failed.Get<Text>("Card/Hearts")->text, "\u2665 2");
    Tap(end.failed, "Card/Restart");
    // The heart is taken at the tap, before the dialog is closed.
    EXPECT_EQ(Int("hearts"), 1);
    EXPECT_EQ(heartLosses, (std::vector<std::string>{"heart loss"}));
    // The dialog is a state of its own, ERROR, and the reload waits until it is dismissed.
    EXPECT_EQ(manager->State, AppState::ERROR);
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Heart Lost Panel"));
    ASSERT_GE(TimeOf(AppState::LOAD), 0.0f);
    scene->RunFor(0.2f);
    EXPECT_EQ(manager->State, AppState::PLAY);
    // The tolerance of 0.02 s leaves room for about one frame at 60 frames a second.
    EXPECT_NEAR(TimeOf(AppState::PLAY) - TimeOf(AppState::LOAD), 0.1f, 0.02f);
}

TEST_F(FaildUITest, RestartOnTheLastHeartAsksToBuyAndReloadsWithoutPlaying) {
    notepad->Add("hearts", "1", false);
    Show(AppState::FAILD);
    Tap(end.failed, "Card/Restart");
    EXPECT_EQ(Int("hearts"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseMessage("No Hearts Panel"));
    EXPECT_LT(TimeOf(AppState::LOAD), 0.0f);  // covered first
    // Gives the cross fade time to reach its middle, where the load happens.
    scene->RunFor(1.2f);
    EXPECT_GE(TimeOf(AppState::LOAD), 0.0f);
    // Another second in which a PLAY would show up if this path wrongly started one after the
    // load.
    scene->RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_LT(TimeOf(AppState::PLAY), 0.0f);
}

TEST_F(FaildUITest, TheMainMenuChoiceCostsAHeartAndFadesIntoTheLoad) {
    notepad->Add("hearts", "4", false);
    Show(AppState::FAILD);
    Tap(end.failed, "Card/Main Menu");
    // Leaving costs a heart as a restart does: 4 - 1 = 3.
    EXPECT_EQ(Int("hearts"), 3);
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Heart Lost Panel"));
    scene->RunFor(1.2f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_GE(TimeOf(AppState::LOAD), 0.0f);
}

TEST_F(FaildUITest, ASecondTapDuringTheCrossFadeCostsNoSecondHeart) {
    notepad->Add("hearts", "4", false);
    Show(AppState::FAILD);
    Tap(end.failed, "Card/Main Menu");
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Heart Lost Panel"));
    ASSERT_TRUE(switcher.crossFade->IsCovering());
    EXPECT_EQ(manager->State, AppState::FAILD);  // back behind the fade until its middle
    Tap(end.failed, "Card/Main Menu");           // lands on the overlay
    Tap(end.failed, "Card/Restart");
    // Still 3 after both taps: the fade's overlay takes them, so neither button charges again. The
    // same count is checked once more after the fade.
    EXPECT_EQ(Int("hearts"), 3);
    scene->RunFor(1.2f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_EQ(Int("hearts"), 3);
}

TEST_F(FaildUITest, OutOfLimitsShowsThePanelOfItsReasonAndTheFailSound) {
    struct Case {
        const char* reason;
        bool time, box;
    };
    for (const Case c : {Case{"Out Of Box", false, true}, Case{"Out Of Time", true, false}}) {
        notepad->Add("faild reason", c.reason, false);
        // Cleared on every pass, so the count of 1 belongs to this opening of the screen.
        sounds.clear();
        Show(AppState::BEYOND_LIMITS);
        EXPECT_EQ(end.beyondLimits.Find("Card/Time")->ActiveSelf(), c.time) << c.reason;
        EXPECT_EQ(end.beyondLimits.Find("Card/Box")->ActiveSelf(), c.box) << c.reason;
        EXPECT_EQ(Played("Faild"), 1);
        // Leaves the state, so that the next Show enters BEYOND_LIMITS afresh and the screen reads
        // the new reason.
        manager->ChangeStateTo(AppState::PLAY);
    }
    // Any other reason leaves the panels as they stand.
    notepad->Add("faild reason", "", false);
    Show(AppState::BEYOND_LIMITS);
    // The last case of the loop left Time shown and Box hidden, and that is what still stands.
    EXPECT_TRUE(end.beyondLimits.Find("Card/Time")->ActiveSelf());
    EXPECT_FALSE(end.beyondLimits.Find("Card/Box")->ActiveSelf());
}

TEST_F(FaildUITest, GoingOnWithCoinsNeedsThePriceAndPassesTheLevel) {
    notepad->Add("level", "4", false);
    // The level is kept in two places, the note and the game state, and passing it has to raise
    // both.
    const int saved = manager->GetGameState().Level();
    Show(AppState::BEYOND_LIMITS);
    EXPECT_EQ(end.beyondLimits.Get<Text>("Card/Continue Coins/Label")->text,
              "Next level   \u25cf " + std::to_string(end.beyondLimitUI->prise));
    // Set after the label was checked, to give the purchase a round price. The 99 coins below are
    // then one short of it.
    end.beyondLimitUI->prise = 100;
    notepad->Add("coins", "99", false);
    sounds.clear();
    Tap(end.beyondLimits, "Card/Continue Coins");
    EXPECT_EQ(Int("coins"), 99);
    EXPECT_EQ(manager->State, AppState::BEYOND_LIMITS);
    EXPECT_EQ(Toast::Instance()->Message(), "not enough coins: you have 99");
    EXPECT_TRUE(Toast::Instance()->IsShown());
    EXPECT_EQ(Played("Obstacle"), 1);
    notepad->Add("coins", "150", false);
    Tap(end.beyondLimits, "Card/Continue Coins");
    // 150 - 100 leaves 50, and the level note goes from 4 to 5.
    EXPECT_EQ(Int("coins"), 50);
    EXPECT_EQ(Int("level"), 5);
    EXPECT_EQ(manager->GetGameState().Level(), saved + 1);
    EXPECT_NE(manager->State, AppState::PLAY) << "a finished field is not played on";
    EXPECT_GE(TimeOf(AppState::LOAD), 0.0f);
}

TEST_F(FaildUITest, GoingOnByAdReportsTheExtraTimeAndPassesTheLevel) {
    notepad->Add("faild reason", "Out Of Time", false);
    notepad->Add("level", "4", false);
    Show(AppState::BEYOND_LIMITS);
    std::vector<std::string> heard;
    Subscription bus = BroadCast::Handle.Subscribe([&](const Message& m) {
        // The state is stored with the report to prove the order: the extra time is announced
        // while the screen is still up, before the load changes the state.
        if (m.Title() == "using game currency report")
            heard.push_back(m.Description() + " in " + EnumName(manager->State));
    });
    // The completion of an ad from another placement must not pass the level here.
    end.beyondLimitUI->HandleOnWatchComplete("get more coin");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(manager->State, AppState::BEYOND_LIMITS);

    Tap(end.beyondLimits, "Card/Continue Ad");
    ASSERT_TRUE(adParts->panel.Root()->ActiveInHierarchy());
    Tap(adParts->panel, "Card/Complete");
    EXPECT_EQ(heard, (std::vector<std::string>{"add 60 seconds in BEYOND_LIMITS"}));
    EXPECT_EQ(Int("level"), 5);
    EXPECT_GE(TimeOf(AppState::LOAD), 0.0f);
}

TEST_F(FaildUITest, OutOfLimitsRestartReloadsThenPlaysBehindTheCrossFade) {
    notepad->Add("hearts", "3", false);
    Show(AppState::BEYOND_LIMITS);
    Tap(end.beyondLimits, "Card/Restart");
    EXPECT_EQ(Int("hearts"), 2);
    ASSERT_NO_FATAL_FAILURE(CloseMessage("Heart Lost Panel"));
    // LOAD has already happened when the dialog closes, unlike the last-heart restart, which loads
    // at the middle of the fade. PLAY alone waits for the fade here.
    const float load = TimeOf(AppState::LOAD);
    ASSERT_GE(load, 0.0f);
    scene->RunFor(1.5f);
    EXPECT_EQ(manager->State, AppState::PLAY);
    EXPECT_GT(TimeOf(AppState::PLAY) - load, 1.0f);  // the fade in, its middle, 0.1 s
}

TEST_F(FaildUITest, NoThanksLeadsToTheFailedScreen) {
    Show(AppState::BEYOND_LIMITS);
    Tap(end.beyondLimits, "Card/No Thanks");
    EXPECT_EQ(manager->State, AppState::FAILD);
    // Declining costs nothing. A heart is lost on the failed screen's own choices.
    EXPECT_EQ(Int("hearts"), 5);
}

}  // namespace
}  // namespace tuvelo::test
