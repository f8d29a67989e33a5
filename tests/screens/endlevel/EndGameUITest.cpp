/*
 * Plays matches through the win screen into the end menu and checks what the menu pays, shows and
 * animates, and where its next-level button leads. WinMatch sets the points and waits out the win
 * screen, so a test's own clock starts just after the menu opens. Notes the menu reads on opening,
 * such as the level score or the star count, therefore have to be written before WinMatch.
 * Payments land in the notes at once, while the displayed numbers, crowns and stars catch up over
 * the following seconds.
 */
#include <gtest/gtest.h>

#include "core/notepad/Notepad.h"
#include "match/scoreviews/EndMenuScore.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/EndGameUI.h"
#include "screens/endlevel/MultipleScoreBar.h"
#include "screens/menus/MenuFixture.h"

namespace tuvelo::test {
namespace {

class EndGameUITest : public MenuTest {
protected:
    // A fatal failure inside Launch would merely return from Launch. The macro turns it into a
    // failure of SetUp, so the test body does not run on a half-built scene.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Launch()); }

    /// Plays a match to the end menu with these points, through the win screen.
    void WinMatch(int player, int opponent) {
        StartLevel();
        // The points go in after the level has started and before WIN, because the win screen
        // judges the result as it opens.
        scores.player->Value = player;
        scores.opponent->Value = opponent;
        manager->ChangeStateTo(AppState::WIN);
        // This just outlasts the win screen's two and a half seconds, leaving the end menu almost
        // no running time of its own.
        scene->RunFor(2.55f);
        ASSERT_EQ(manager->State, AppState::END_MENU);
    }
    std::string Number(const char* view) const {
        return end.endMenu.Get<Text>(std::string("Scores/") + view + "/Value")->text;
    }
    // The scale stands for visibility: 0 is a crown not shown, 1 one that has fully popped in.
    float Crown(const char* view) const {
        return end.endMenu.Find(std::string("Scores/") + view + "/Crown")
            ->GetTransform()
            .LocalScale()
            .x;
    }
};

TEST_F(EndGameUITest, TheWinScreenLeadsToTheEndMenuWhichPaysTheHumansPoints) {
    notepad->Add("coins", "25", false);
    WinMatch(340, 210);
    // 25 + 340 = 365 is already saved while the displayed number still stands at 0, so the
    // counting is pure display.
    EXPECT_EQ(Int("coins"), 365);
    EXPECT_EQ(Number("Player"), "0");

    // Fly-in, then two seconds of counting; the winner's crown pops in after that.
    scene->RunFor(end.playerView->scoreAppearanceDuration + 1.0f);
    const int halfway = std::stoi(Number("Player"));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 340);
    scene->RunFor(1.6f);
    EXPECT_EQ(Number("Player"), "340");
    scene->RunFor(1.5f);
    EXPECT_EQ(Number("Rival"), "210");
    EXPECT_NEAR(Crown("Player"), 1.0f, 1e-3f);
    EXPECT_EQ(Crown("Rival"), 0.0f);
    EXPECT_EQ(Int("coins"), 365);  // paid once
}

TEST_F(EndGameUITest, TheSecondViewFliesInLater) {
    WinMatch(90, 60);
    auto* player = end.endMenu.Get<RectTransform>("Scores/Player");
    auto* rival = end.endMenu.Get<RectTransform>("Scores/Rival");
    const Vector2 appear = end.endMenu.Get<RectTransform>("Scores/Rival Appear")->anchoredPosition;
    const Vector2 playerAppear =
        end.endMenu.Get<RectTransform>("Scores/Player Appear")->anchoredPosition;
    // 0.25 s lies inside the rival's wait and 0.35 s beyond it, so the two checks enclose its
    // take-off.
    scene->RunFor(0.25f);
    EXPECT_NE(player->anchoredPosition, playerAppear);
    EXPECT_EQ(rival->anchoredPosition, appear);  // still waiting out its 0.3 s
    scene->RunFor(0.1f);
    EXPECT_NE(rival->anchoredPosition, appear);
}

TEST_F(EndGameUITest, NextLevelRaisesTheLevelPaysTheLevelScoreAndPassesTheInterstitial) {
    notepad->Add("level", "6", false);
    notepad->Add("level score", "70", false);  // read when the end menu opens
    WinMatch(130, 40);
    // Read after the match because the menu has paid the 130 points by then. What the tap adds is
    // then the level score of 70 alone.
    const int coins = Int("coins");
    const int loads = relay->loads;
    std::vector<AppState> states;
    // Subscribed just before the tap, so states[0] is the first state the button itself leads to.
    Subscription sub =
        GameManager::OnStateChange.Subscribe([&](AppState s) { states.push_back(s); });
    Tap(end.endMenu, "Next Level");
    EXPECT_EQ(Int("level"), 7);
    EXPECT_EQ(Int("coins"), coins + 70);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[0], AppState::INTERSTITIAL);
    scene->RunFor(0.2f);  // the test service cannot show it and reports the show failed
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(EndGameUITest, TheEndMenuPaysTheLevelScoreItReadWhenItOpened) {
    WinMatch(10, 0);
    // Zeroed so that the 55 paid below can come from nowhere but the note read on reopening.
    end.endGameUI->currentLevelCoins = 0;
    notepad->Add("level score", "55", false);
    // Reopening reads it again.
    end.endMenu.Root()->SetActive(false);
    end.endMenu.Root()->SetActive(true);
    const int coins = Int("coins");
    end.endGameUI->ToNextLevel();
    EXPECT_EQ(Int("coins"), coins + 55);
    // AddScore pays straight into the same balance: 55 + 5 makes 60 over the starting coins.
    end.endGameUI->AddScore(5);
    EXPECT_EQ(Int("coins"), coins + 60);
}

TEST_F(EndGameUITest, StarsAndBonusShowOnlyWithAValueToShow) {
    notepad->Add("achieved stars count", "0", false);
    notepad->Add("level coins", "0", false);
    WinMatch(50, 40);
    EXPECT_FALSE(end.endMenu.Find("Stars")->ActiveSelf()) << "three empty stars say nothing";
    EXPECT_FALSE(end.endMenu.Find("Multiplier")->ActiveSelf()) << "a bonus of 0 either";
    // Leaves the end menu so that a second match can be played in the same scene. The new notes
    // are in place before the menu opens again.
    manager->ChangeStateTo(AppState::LOAD);
    notepad->Add("achieved stars count", "1", false);
    notepad->Add("level coins", "30", false);
    WinMatch(50, 40);
    EXPECT_TRUE(end.endMenu.Find("Stars")->ActiveSelf());
    EXPECT_TRUE(end.endMenu.Find("Multiplier")->ActiveSelf());
}

TEST_F(EndGameUITest, StarsPopInUpToTheAchievedCount) {
    notepad->Add("achieved stars count", "2", false);
    WinMatch(50, 40);
    auto star = [&](int n) {
        return end.endMenu.Find("Stars/Slot " + std::to_string(n) + "/Star")
            ->GetTransform()
            .LocalScale()
            .x;
    };
    scene->RunFor(0.2f);  // star 1 waits 0.33 s
    EXPECT_EQ(star(1), 0.0f);
    scene->RunFor(2.0f);
    // Stars 1 and 2 have reached full scale by now, while slot 3, beyond the count of 2, stays at
    // 0.
    EXPECT_NEAR(star(1), 1.0f, 1e-3f);
    EXPECT_NEAR(star(2), 1.0f, 1e-3f);
    EXPECT_EQ(star(3), 0.0f);
}

TEST_F(EndGameUITest, TheBonusShowsLevelCoinsTimesTheBarsMultiplier) {
    notepad->Add("level coins", "12", false);
    WinMatch(50, 40);
    Frame();
    // The marker keeps moving, so the multiplier is read with no frame between it and the labels.
    // A multiplier of 5, for example, gives the texts "60" and "GET X5".
    const int coefficient = end.multiplierBar->Coefficient();
    EXPECT_EQ(end.endMenu.Get<Text>("Multiplier/Bonus")->text, std::to_string(12 * coefficient));
    EXPECT_EQ(end.endMenu.Get<Text>("Multiplier/Coefficient")->text,
              "GET X" + std::to_string(coefficient));
}

}  // namespace
}  // namespace tuvelo::test
