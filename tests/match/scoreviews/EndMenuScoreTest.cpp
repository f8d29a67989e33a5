/*
 * Plays the end screen's score views against registered score displays: a view flies in, counts up
 * to its display's points and then shows a crown if those points win. The player's points are paid
 * into the notepad's coins at the moment of opening, so payment does not depend on the animation.
 * The tests step time to just before and just after the end of a phase, which ties them to the
 * durations set in View.
 */
#include <gtest/gtest.h>

#include "ScoreViewFixture.h"
#include "match/scoreviews/EndMenuScore.h"

namespace tuvelo::test {
namespace {

class EndMenuScoreTest : public ScoreViewTest {
protected:
    /// A hidden view at (x, 0) that flies in from (x, -500).
    EndMenuScore* View(const std::string& scoreID, int order, float x) {
        Scene::Build build(*scene);
        RectTransform* rect = Widget(scoreID + " view", {x, 0});
        auto* view = rect->Object().AddComponent<EndMenuScore>();
        view->scoreID = scoreID;
        view->cameInOrder = order;
        view->onAppearPosition = Widget(scoreID + " appear", {x, -500});
        view->crown = &Widget("Crown", {0, 80}, &rect->Object())->GetTransform();
        view->_scoreText = Label("Value", &rect->Object());
        view->note = &notepad;
        view->scoreAppearanceDuration = 0.5f;
        view->crownAppearanceDuration = 0.4f;
        // Hidden before the build scope closes, so the opening that pays and starts the animation
        // is the one a test makes with Open.
        rect->Object().SetActive(false);
        return view;
    }
    static float Y(const EndMenuScore* v) {
        return v->Object().GetComponent<RectTransform>()->anchoredPosition.y;
    }
    static float Crown(const EndMenuScore* v) { return v->crown->LocalScale().x; }
    static const std::string& Number(const EndMenuScore* v) { return v->_scoreText->text; }
    static void Open(EndMenuScore* v) { v->Object().SetActive(true); }
};

TEST_F(EndMenuScoreTest, TheHumansViewPaysCountsUpAndCrownsTheWinner) {
    Display("player score", 340);
    Display("ai score", 210);
    notepad.Add("coins", "15", false);
    EndMenuScore* human = View("player score", 0, -100);
    EndMenuScore* rival = View("ai score", 1, 100);
    Open(human);
    Open(rival);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), 355);  // at once, before any counting
    EXPECT_EQ(Number(human), "0");
    EXPECT_EQ(Y(human), -500.0f);

    // The flight takes 0.5 s and the count 2 s, so at 1.5 s the count is halfway: about 170 of
    // 340, inside the wide limits below.
    scene->RunFor(0.5f + 1.0f);
    EXPECT_EQ(Y(human), 0.0f);
    EXPECT_GT(human->ScoreCounter(), 100);
    EXPECT_LT(human->ScoreCounter(), 240);
    scene->RunFor(0.95f);  // 2.45 s: still counting, no crown yet
    EXPECT_LT(human->ScoreCounter(), 340);
    EXPECT_EQ(Crown(human), 0.0f);
    // Now at 2.55 s, past the end of the count at 2.5 s; the crown then needs 0.4 s, until 2.9 s.
    scene->RunFor(0.1f);
    EXPECT_EQ(Number(human), "340");
    scene->RunFor(0.4f);
    EXPECT_NEAR(Crown(human), 1.0f, 1e-4f);

    // The rival started 0.3 s later and has finished too. It gets no crown for 210 against 340,
    // and its points are not paid into the coins.
    scene->RunFor(1.0f);
    EXPECT_EQ(Number(rival), "210");
    EXPECT_EQ(Crown(rival), 0.0f);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), 355);
}

TEST_F(EndMenuScoreTest, TheSecondViewSetsOffThreeTenthsOfASecondLater) {
    Display("player score", 10);
    Display("ai score", 20);
    EndMenuScore* first = View("player score", 0, -100);
    EndMenuScore* second = View("ai score", 1, 100);
    Open(first);
    Open(second);
    scene->RunFor(0.25f);
    EXPECT_GT(Y(first), -500.0f);
    EXPECT_EQ(Y(second), -500.0f);
    scene->RunFor(0.1f);
    EXPECT_GT(Y(second), -500.0f);
}

TEST_F(EndMenuScoreTest, OnEqualPointsTheFirstRegisteredDisplayIsCrowned) {
    // The rival's display is made first on purpose: with equal points, the order of registration
    // decides.
    Display("ai score", 80);
    Display("player score", 80);
    EndMenuScore* human = View("player score", 0, -100);
    EndMenuScore* rival = View("ai score", 0, 100);
    Open(human);
    Open(rival);
    scene->RunFor(3.5f);
    EXPECT_EQ(Crown(human), 0.0f);
    EXPECT_NEAR(Crown(rival), 1.0f, 1e-4f);
}

TEST_F(EndMenuScoreTest, NoPointsCountForTwoSecondsAtZeroAndEveryOpeningPaysAgain) {
    Display("player score", 0);
    // Below zero, so that the player's 0 points still win the crown.
    Display("ai score", -5);
    EndMenuScore* human = View("player score", 0, 0);
    Open(human);
    // 2.4 s is just short of the 2.5 s at which flight and count end; the next 0.6 s pass the
    // crown's end at 2.9 s.
    scene->RunFor(0.5f + 1.9f);
    EXPECT_EQ(Number(human), "0");
    EXPECT_EQ(Crown(human), 0.0f);
    scene->RunFor(0.6f);
    EXPECT_NEAR(Crown(human), 1.0f, 1e-4f);

    Score::Get("player score")->Value = 30;
    human->Object().SetActive(false);
    Open(human);
    // Opening a view that is already open pays nothing more: the coins stand at 30, not 60. Hiding
    // it first makes the next opening pay again.
    Open(human);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), 30);
    human->Object().SetActive(false);
    Open(human);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), 60);
    EXPECT_EQ(Crown(human), 0.0f);  // hidden again until the count-up ends
}

TEST_F(EndMenuScoreTest, AnUnknownDisplayShowsZeroAndSaysWhichIDIsMissing) {
    LogCapture log;
    EndMenuScore* view = View("nobody's score", 0, 0);
    Open(view);
    scene->RunFor(3.0f);
    EXPECT_EQ(Number(view), "0");
    EXPECT_TRUE(log.Contains("nobody's score"));
}

}  // namespace
}  // namespace tuvelo::test
