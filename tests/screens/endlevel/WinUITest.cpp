/*
 * Checks how the win screen judges a finished match and what follows from it: title, confetti or
 * sad face, sound, stored failure reason and next state. The verdict is made on entering WIN, from
 * the two scores and the give-up and time-out events raised before it. The sound and the move to
 * the next screen come later, so the tests run the scene past fixed moments. Several matches are
 * played in one scene to show that nothing is carried over from the last one.
 */
#include <gtest/gtest.h>

#include "core/BroadCast.h"
#include "match/players/Score.h"
#include "match/submission/AlertWarn.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/WinUI.h"
#include "screens/menus/MenuFixture.h"

namespace tuvelo::test {
namespace {

class WinUITest : public MenuTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        _busSub = BroadCast::Handle.Subscribe([this](const Message& m) {
            if (m.Title() == "play confetti")
                ++confetti;
        });
    }
    /// A match that ends with these points.
    void EndMatch(int player, int opponent) {
        StartLevel();
        // The scores have to be in place before WIN, which reads them at once.
        scores.player->Value = player;
        scores.opponent->Value = opponent;
        // Reset right before WIN, so the count covers this match alone even when EndMatch is
        // called again.
        confetti = 0;
        manager->ChangeStateTo(AppState::WIN);
    }
    Graphic& Face() const { return *end.win.Get<Graphic>("Sad Face"); }
    float FaceScale() const { return Face().GetTransform().LocalScale().x; }
    std::string Title() const { return end.win.Get<Text>("Title")->text; }

    int confetti = 0;

private:
    Subscription _busSub;
};

TEST_F(WinUITest, AWinningHumanGetsConfettiAndNoSadFace) {
    EndMatch(340, 210);
    EXPECT_TRUE(Shown(end.win));
    EXPECT_EQ(confetti, 1);
    EXPECT_EQ(Title(), "You win!");
    EXPECT_EQ(end.win.Get<Text>("Scores")->text, "You 340  \u00b7  210 Rival");
    // A losing face has popped in by about half a second, so a scale of 0 after a full one means
    // that it was not started.
    scene->RunFor(1.0f);
    EXPECT_EQ(FaceScale(), 0.0f);
}

TEST_F(WinUITest, ALosingHumanSeesTheSadFacePopInAndFadeEveryTime) {
    // The second round would fail if the face kept the zero alpha or the full scale of the first.
    for (int match = 0; match < 2; ++match) {
        EndMatch(100, 210);
        EXPECT_EQ(confetti, 0);
        EXPECT_EQ(Title(), "Your rival wins");
        scene->RunFor(0.55f);
        EXPECT_NEAR(FaceScale(), 1.0f, 1e-4f) << "match " << match;
        // The fade may have begun by this moment, hence the wide tolerance on the alpha.
        EXPECT_NEAR(Face().color.a, 1.0f, 0.2f) << "match " << match;
        scene->RunFor(0.55f);
        EXPECT_EQ(Face().color.a, 0.0f) << "match " << match;
        // Adds up to 3.1 s since WIN, past the two and a half seconds the screen stays.
        scene->RunFor(2.0f);
        ASSERT_EQ(manager->State, AppState::BEYOND_LIMITS) << "a lost level offers its choices";
        EXPECT_EQ(notepad->GetMessage("faild reason", ""), "Rival Won");
        manager->ChangeStateTo(AppState::LOAD);
    }
}

TEST_F(WinUITest, OnlyALeadWinsAndEachOtherEndIsNamedAndNotPassed) {
    struct Case {
        int player, rival;
        bool gaveUp, timedOut;
        const char* title;
        const char* reason;
        const char* sound;
        AppState next;
    };
    // The rows fix which cause outranks which. Giving up beats a lead, as 80:30 still counts as
    // given up. A lead beats the clock, as 50:30 wins after a time-out. A tie is a draw, unless
    // time ran out, and then it is named for that.
    const Case cases[] = {
        {340, 210, false, false, "You win!", "", "Win", AppState::END_MENU},
        {120, 120, false, false, "A draw", "Draw", "timeout", AppState::BEYOND_LIMITS},
        {0, 0, true, false, "You gave up", "Gave Up", "timeout", AppState::BEYOND_LIMITS},
        {80, 30, true, false, "You gave up", "Gave Up", "timeout", AppState::BEYOND_LIMITS},
        {30, 30, false, true, "Out of time", "Out Of Time", "timeout", AppState::BEYOND_LIMITS},
        {50, 30, false, true, "You win!", "", "Win", AppState::END_MENU},
    };
    for (const Case& c : cases) {
        manager->ChangeStateTo(AppState::LOAD);
        StartLevel();
        scores.player->Value = c.player;
        scores.opponent->Value = c.rival;
        confetti = 0;
        sounds.clear();
        // Raised while the level is on and before WIN, so the screen must remember the event until
        // it opens. A later row without the event also shows that it is forgotten again.
        if (c.gaveUp)
            CantSolveButton::OnGaveUp.Raise();
        if (c.timedOut)
            AlertWarn::OnTimeOut.Raise();
        manager->ChangeStateTo(AppState::WIN);
        EXPECT_EQ(Title(), c.title) << c.player << ":" << c.rival;
        EXPECT_EQ(confetti, std::string(c.sound) == "Win" ? 1 : 0) << c.title;
        // The default "?" matches no row, so a note that was not written at all fails here.
        EXPECT_EQ(notepad->GetMessage("faild reason", "?"), c.reason) << c.title;
        // Passes both the sound at half a second and the change of state at two and a half.
        scene->RunFor(2.6f);
        EXPECT_EQ(Played(c.sound), 1) << c.title;
        // The sound of the opposite outcome must stay silent.
        EXPECT_EQ(Played(std::string(c.sound) == "Win" ? "timeout" : "Win"), 0) << c.title;
        EXPECT_EQ(manager->State, c.next) << c.title;
    }
}

TEST_F(WinUITest, AfterTheTutorialTheScreenAlwaysCelebrates) {
    // Has to exist before the state change whose message it captures.
    LogCapture log;  // this scene has no tutorial screen
    manager->ChangeStateTo(AppState::TUTORIAL);
    EXPECT_TRUE(log.Contains("TUTORIAL Not Found!"));
    scores.player->Value = 0;
    // 0:500 would be a clear loss in a normal match. After the tutorial the scores must not
    // matter.
    scores.opponent->Value = 500;
    manager->ChangeStateTo(AppState::WIN);
    EXPECT_EQ(confetti, 1);
    EXPECT_EQ(Title(), "Well played!");
    scene->RunFor(1.0f);
    EXPECT_EQ(FaceScale(), 0.0f);
}

TEST_F(WinUITest, TheSoundComesAfterHalfASecondAndTheEndMenuAfterTwoAndAHalf) {
    EndMatch(340, 210);
    // 0.45 s and 0.55 s enclose the sound, as 2.45 s and 2.55 s do the change to the end menu, so
    // a delay off by a tenth of a second fails.
    scene->RunFor(0.45f);
    EXPECT_EQ(Played("Win"), 0);
    scene->RunFor(0.1f);
    EXPECT_EQ(Played("Win"), 1);
    scene->RunFor(1.9f);  // 2.45 s
    EXPECT_EQ(manager->State, AppState::WIN);
    scene->RunFor(0.1f);
    EXPECT_EQ(manager->State, AppState::END_MENU);
    EXPECT_TRUE(Shown(end.endMenu));
}

}  // namespace
}  // namespace tuvelo::test
