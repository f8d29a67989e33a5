/*
 * Checks the score display: the count towards a new total, the shake of the number, the ladder of
 * rewards for big awards, the registry of displays by ID and what each app state does to
 * visibility and points. AddScore changes Value at once, while the shown number, the shake and the
 * rewards follow over scene time. Tests therefore award points, run the scene for a chosen time
 * and look at a moment between or after the steps. Effects are counted through pooled objects that
 * note each activation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/Effect.h"
#include "match/players/Score.h"
#include "match/players/ScoringTestScene.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace tuvelo {
namespace {

/// Counts how often each pooled object of an effect was activated.
class Activations : public Component {
public:
    int count = 0;

protected:
    // Runs on each switch from inactive to active, so an object that is still active when it is
    // played again would not be counted.
    void OnEnable() override { ++count; }
};

class ScoreTest : public test::ScoringSceneTest {
protected:
    Score* MakeScore(const std::string& id) {
        Scene::Build build(*scene);
        // The canvas is a child: hiding it must not switch the display itself off.
        GameObject* root = scene->CreateObject(id);
        GameObject* canvas = scene->CreateObject(id + " canvas", root);
        // The group is not handed to the score, which has to find it through its canvas; the win
        // test reads it as score->canvasGroup.
        canvas->AddComponent<CanvasGroup>();
        auto* text = scene->CreateObject(id + " text", canvas)->AddComponent<Text>();
        auto* score = root->AddComponent<Score>();
        score->id = id;
        score->canvas = canvas;
        score->text = text;
        return score;
    }
    /// An effect whose pooled objects count their plays.
    std::vector<Activations*> MakeEffect(const std::string& id, int pool) {
        std::vector<Activations*> counters;
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject(id);
        for (int i = 0; i < pool; ++i) {
            GameObject* child = scene->CreateObject("p", root);
            counters.push_back(child->AddComponent<Activations>());
            // Switched off while the build guard is still open, so making the pool does not count
            // as a play. The opponent test relies on a total of exactly zero.
            child->SetActive(false);
        }
        root->AddComponent<Effect>()->id = id;
        return counters;
    }
    static int Total(const std::vector<Activations*>& counters) {
        int sum = 0;
        for (const Activations* a : counters)
            sum += a->count;
        return sum;
    }
};

TEST_F(ScoreTest, CountsUpToTheNewTotalOverItsDuration) {
    Score* score = MakeScore("player score");
    StartMatch();
    score->AddScore(50);
    EXPECT_EQ(score->Value, 50);
    // The count takes 2 s, so after 1 s the number should be near 25 of 50. The wide limits leave
    // room for easing and frame steps, and the further 1.05 s pass the end.
    scene->RunFor(1.0f);
    EXPECT_GT(score->CurrentScore(), 15);
    EXPECT_LT(score->CurrentScore(), 35);
    EXPECT_EQ(score->text->text, std::to_string(score->CurrentScore()));
    scene->RunFor(1.05f);
    EXPECT_EQ(score->text->text, "50");
}

TEST_F(ScoreTest, SecondAwardCountsOnFromTheFirstTargetNotFromTheShownNumber) {
    Score* score = MakeScore("player score");
    StartMatch();
    score->AddScore(80);
    scene->RunFor(0.5f);
    // After a quarter of the time the number is still on its way to 80, which is what makes the
    // next check meaningful.
    ASSERT_LT(score->CurrentScore(), 80);
    score->AddScore(30);
    Frame();
    // The second count starts from 80, the first target, and one frame moves it by less than a
    // point. It then ends at 80 + 30 = 110.
    EXPECT_EQ(score->CurrentScore(), 80);
    scene->RunFor(2.05f);
    EXPECT_EQ(score->text->text, "110");
}

TEST_F(ScoreTest, ShakeOfTheNumberEndsAtItsRestingScaleEvenWhenCutShort) {
    Score* score = MakeScore("player score");
    StartMatch();
    Transform& text = score->text->GetTransform();
    score->AddScore(30);
    scene->RunFor(0.3f);
    EXPECT_NE(text.LocalScale(), Vector3::One());
    score->AddScore(30);
    // The scale is put back at once, before the new shake moves it. Otherwise the second shake
    // could take a distorted scale as its resting one, and the number would stay deformed.
    EXPECT_EQ(text.LocalScale(), Vector3::One());
    scene->RunFor(2.1f);
    EXPECT_EQ(text.LocalScale(), Vector3::One());
}

TEST_F(ScoreTest, RewardLadderFollowsThePointsOfOneAward) {
    struct Case {
        int points;
        std::vector<int> levels;
    };
    // Each level needs more points than its limit, not just as many: above 50, 80, 130 and 210.
    // These limits are the points of 3, 4, 5 and 6 tiles, so a word of three tiles earns no level,
    // four tiles earn one and seven tiles, with 340, earn all four.
    const Case cases[] = {
        {30, {}},      {50, {}},         {51, {1}},        {80, {1}},           {81, {1, 2}},
        {130, {1, 2}}, {131, {1, 2, 3}}, {210, {1, 2, 3}}, {211, {1, 2, 3, 4}}, {340, {1, 2, 3, 4}},
    };
    Score* score = MakeScore("player score");
    std::vector<int> seen;
    Subscription sub = Score::AddScoreEffect.Subscribe([&](int level) { seen.push_back(level); });
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        seen.clear();
        score->AddScore(c.points);
        // Steps come half a second apart, so the fourth falls about 1.5 s after the award. A
        // shorter run would let the next award cut it off.
        scene->RunFor(1.6f);
        EXPECT_EQ(seen, c.levels);
    }
}

TEST_F(ScoreTest, LadderStepsComeHalfASecondApartWithTheirSparklesSoundsAndVibrations) {
    // Pools big enough that 29 plays of up to 3 steps never come round to an active object.
    const std::vector<Activations*> high = MakeEffect("Get High Score Effect", 100);
    const std::vector<Activations*> higher = MakeEffect("Get Higher Score Effect", 100);
    Score* score = MakeScore("player score");
    StartMatch();
    // Above the top limit of 210, so the ladder climbs through all four levels.
    score->AddScore(340);  // seven tiles

    // The first step comes with the next frame after the award, with a vibration of its own.
    Frame();
    EXPECT_EQ(score->CurrentEffectLevel(), 1);
    EXPECT_EQ(os.vibrations, (std::vector<std::int64_t>{20}));
    // Stops just short of the half second, and the 0.1 s after it crosses that point, so the pair
    // pins down when step 2 comes.
    scene->RunFor(0.45f);
    EXPECT_EQ(score->CurrentEffectLevel(), 1);

    scene->RunFor(0.1f);
    EXPECT_EQ(score->CurrentEffectLevel(), 2);
    const int sparkles = Total(high);  // all played within 0.5 s of step 1
    // The number of sparkles varies from run to run, so the test checks limits instead of one
    // value.
    EXPECT_GE(sparkles, 20);
    EXPECT_LE(sparkles, 29);
    // Step 2 brings the sound and the second, longer vibration. The checks further down show that
    // steps 3 and 4 add neither.
    EXPECT_EQ(Plays("firework"), 1u);
    EXPECT_EQ(os.vibrations, (std::vector<std::int64_t>{20, 40}));
    EXPECT_EQ(Messages("play confetti"), 0u);

    scene->RunFor(0.5f);
    EXPECT_EQ(score->CurrentEffectLevel(), 3);
    EXPECT_EQ(Messages("play confetti||"), 1u);
    // Step 3 plays the other effect, again with 20 to 29 sparkles within the half second before
    // step 4.
    EXPECT_GE(Total(higher), 20);
    EXPECT_LE(Total(higher), 29);

    scene->RunFor(0.5f);
    EXPECT_EQ(score->CurrentEffectLevel(), 4);
    EXPECT_EQ(Messages("play confetti"), 1u);
    EXPECT_EQ(Plays("firework"), 1u);
    EXPECT_EQ(os.vibrations.size(), 2u);
}

TEST_F(ScoreTest, NewAwardCutsTheLadderShortButNotTheSparklesAlreadyDue) {
    const std::vector<Activations*> high = MakeEffect("Get High Score Effect", 100);
    Score* score = MakeScore("player score");
    std::vector<int> seen;
    Subscription sub = Score::AddScoreEffect.Subscribe([&](int level) { seen.push_back(level); });
    StartMatch();
    score->AddScore(340);
    Frame();  // step 1 and its sparkles are scheduled
    // An award of 30 is too small to earn a level itself, so a further entry in seen could come
    // only from the ladder that should have stopped.
    score->AddScore(30);
    scene->RunFor(2.0f);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Sparkles scheduled by step 1 are still played, although the ladder that started them has
    // ended.
    EXPECT_GE(Total(high), 20);
}

TEST_F(ScoreTest, OpponentDisplayCountsAndShakesButNeverRewards) {
    const std::vector<Activations*> high = MakeEffect("Get High Score Effect", 40);
    Score* score = MakeScore("ai score");
    int effects = 0;
    Subscription sub = Score::AddScoreEffect.Subscribe([&](int) { ++effects; });
    StartMatch();
    // Far above the top limit, so the lack of rewards comes from the display's ID and not from the
    // size of the award.
    score->AddScore(890);
    scene->RunFor(0.5f);
    // The shake is part of the opponent's display as well; 0.5 s is early enough to catch it in
    // motion.
    EXPECT_NE(score->text->GetTransform().LocalScale(), Vector3::One());
    scene->RunFor(2.0f);
    EXPECT_EQ(score->text->text, "890");
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(Total(high), 0);
    EXPECT_EQ(Plays("firework"), 0u);
    EXPECT_TRUE(os.vibrations.empty());
    EXPECT_EQ(Messages("play confetti"), 0u);
}

TEST_F(ScoreTest, EveryAwardRaisesOnAddScore) {
    Score* score = MakeScore("player score");
    int raised = 0;
    Subscription sub = Score::OnAddScore.Subscribe([&] { ++raised; });
    score->AddScore(30);
    // An award of nothing is still announced, and neither award needs a match to be running.
    score->AddScore(0);
    EXPECT_EQ(raised, 2);
}

TEST_F(ScoreTest, WinnerIsTheStrictlyHigherDisplayAndTheFirstRegisteredOnATie) {
    struct Case {
        int player, opponent;
        const char* winner;
    };
    // The two ties, at zero and at 130, go to the display registered first, so the opponent has to
    // be strictly ahead to win.
    const Case cases[] = {{0, 0, "player score"},
                          {130, 130, "player score"},
                          {50, 80, "ai score"},
                          {340, 210, "player score"}};
    // The order of these two calls is the order of registration, which settles the ties.
    Score* player = MakeScore("player score");
    Score* opponent = MakeScore("ai score");
    for (const Case& c : cases) {
        // Value is set directly, which leaves out counting, shaking and rewards and shows that the
        // winner is decided by Value alone.
        player->Value = c.player;
        opponent->Value = c.opponent;
        EXPECT_EQ(Score::GetWinnerID(), c.winner) << c.player << " vs " << c.opponent;
    }
}

TEST_F(ScoreTest, WithoutDisplaysThereIsNoWinner) {
    // The empty string stands for no winner, so callers must allow for it before they look the ID
    // up.
    EXPECT_EQ(Score::GetWinnerID(), "");
}

TEST_F(ScoreTest, DisplayWithARegisteredIdTakesItsPlaceInTheOrder) {
    Score* first = MakeScore("player score");
    MakeScore("ai score");
    Score* again = MakeScore("player score");
    ASSERT_EQ(Score::Scores().size(), 2u);
    // The newcomer takes slot 0 instead of being added at the end, so the order that settles ties
    // stays as it was. The first display still exists but can no longer be reached by its ID.
    EXPECT_EQ(Score::Scores()[0].second, again);
    EXPECT_EQ(Score::Get("player score"), again);
    EXPECT_NE(Score::Get("player score"), first);
}

TEST_F(ScoreTest, UnknownIdAnswersNoneWithAnError) {
    MakeScore("player score");
    LogCapture log;
    // The ID is misspelt on purpose: the lookup must match exactly, and the log has to repeat the
    // text that was asked for.
    EXPECT_EQ(Score::Get("player scroe"), nullptr);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] Score: no display has the ID 'player scroe'"));
}

TEST_F(ScoreTest, StartOfAMatchResetsButResumingKeepsThePoints) {
    Score* score = MakeScore("player score");
    StartMatch();
    score->AddScore(80);
    // Past the 2 s count, so the text has settled at 80 before the display is hidden.
    scene->RunFor(2.1f);

    // Both states only hide the canvas. Coming back through PLAY alone must show it again with the
    // points and the text untouched.
    for (AppState away : {AppState::PAUSE, AppState::BEYOND_LIMITS}) {
        SCOPED_TRACE(EnumName(away));
        Enter(away);
        EXPECT_FALSE(score->canvas->ActiveSelf());
        Enter(AppState::PLAY);
        EXPECT_TRUE(score->canvas->ActiveSelf());
        EXPECT_EQ(score->Value, 80);
        EXPECT_EQ(score->text->text, "80");
    }

    // A new start does clear the points, unlike PLAY on its own. The text becomes blank rather
    // than "0".
    StartMatch();
    EXPECT_EQ(score->Value, 0);
    EXPECT_EQ(score->text->text, "");
    EXPECT_TRUE(score->canvas->ActiveSelf());
}

TEST_F(ScoreTest, WinFadesOutOverOneSecondThenHidesKeepingTheValue) {
    Score* score = MakeScore("player score");
    StartMatch();
    score->Value = 210;
    Enter(AppState::WIN);
    // Halfway through the fade the alpha should be near 0.5, and the canvas must stay active or
    // the fade would not be seen.
    scene->RunFor(0.5f);
    EXPECT_GT(score->canvasGroup->alpha, 0.2f);
    EXPECT_LT(score->canvasGroup->alpha, 0.8f);
    EXPECT_TRUE(score->canvas->ActiveSelf());
    scene->RunFor(0.55f);
    EXPECT_FALSE(score->canvas->ActiveSelf());
    // Alpha goes back to 1 once the canvas is hidden; left at 0, the display would be invisible
    // the next time it is switched on.
    EXPECT_EQ(score->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(score->Value, 210);
}

TEST_F(ScoreTest, TutorialShowsOnlyThePlayerDisplayAndOtherStatesHideWithoutResetting) {
    Score* player = MakeScore("player score");
    Score* opponent = MakeScore("ai score");
    // Different non-zero values tell a reset display from one that was only hidden.
    player->Value = 30;
    opponent->Value = 50;
    Enter(AppState::TUTORIAL);
    EXPECT_TRUE(player->canvas->ActiveSelf());
    EXPECT_EQ(player->Value, 0);
    EXPECT_FALSE(opponent->canvas->ActiveSelf());
    // The opponent's display is hidden in the tutorial but keeps its 50 points.
    EXPECT_EQ(opponent->Value, 50);

    // ActiveScore can show the opponent's display during the tutorial. This also makes it visible
    // first, so that END_MENU has something to hide on both sides.
    opponent->ActiveScore();
    EXPECT_TRUE(opponent->canvas->ActiveSelf());
    Enter(AppState::END_MENU);
    EXPECT_FALSE(player->canvas->ActiveSelf());
    EXPECT_FALSE(opponent->canvas->ActiveSelf());
}

}  // namespace
}  // namespace tuvelo
