/*
 * Plays the computer opponent's turns with a tiny word list and checks its announced states, its
 * holder and the score. Most tests fix the timings, build the scene, lay out tiles and start the
 * match, then sample at known times. With these timings the loop thinks at 0 s, announces
 * "placing" at 2 s and starts a turn at 3 s; the turn takes a tile about each half second and
 * submits two seconds after the last. Loop and turn are separate: leaving play ends the loop but
 * lets a running turn finish, while LOAD stops both.
 */
#include "OpponentTestScene.h"
#include "match/opponent/AIPlayer.h"

namespace tuvelo {
namespace {

class AIPlayerTest : public test::OpponentSceneTest {
protected:
    /// Runs until `time` seconds of game time have passed since `start`.
    void RunUntil(float start, float time) {
        // Measures from a fixed start, so several calls in one test do not add up their frame
        // rounding. The 0.0001 keeps a float error from costing an extra frame, and a time already
        // passed runs no frame at all.
        while (scene->GetTime().time < start + time - 1e-4f)
            Frame();
    }
};

TEST_F(AIPlayerTest, ATurnThinksPicksTheWordTileByTileAndSubmitsTwoSecondsLater) {
    FixedTimings();
    Build({"c.a.t"});
    // The x and y around the word show that tiles are picked by letter and not by their place in
    // the field. The x must still be in no holder at the end.
    const std::vector<Tile*> tiles = MakeTiles("xcaty");
    LogCapture log;
    StartMatch();
    const float start = scene->GetTime().time;
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].id, "AI Player");
    EXPECT_EQ(states[0].state, "think");

    RunUntil(start, 2.0f + 1.0f / 60);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].state, "placing");  // one second before the turn
    EXPECT_NEAR(states[1].time - start, 2.0f, 1.0f / 60);

    RunUntil(start, 3.55f);  // each wait may end up to a frame late
    EXPECT_EQ(HolderWord(*aiHolder), "c");
    EXPECT_TRUE(log.Contains("[Tuvelo] word: c.a.t"));
    RunUntil(start, 4.55f);
    EXPECT_EQ(HolderWord(*aiHolder), "cat");
    EXPECT_TRUE(opponent->ChoosingCharsComplete());
    // The last tile is taken at about 4.5 s, so the submission is due at about 6.5 s. The samples
    // at 6.4 s and 6.6 s enclose it.
    RunUntil(start, 6.4f);
    EXPECT_EQ(aiScore->Value, 0);
    RunUntil(start, 6.6f);
    EXPECT_EQ(aiScore->Value, 50);
    EXPECT_TRUE(aiHolder->list.empty());
    EXPECT_EQ(Count("think"), 2u);  // and it thinks again
    EXPECT_EQ(playerScore->Value, 0);
    EXPECT_EQ(tiles[0]->HolderID(), "");
}

TEST_F(AIPlayerTest, ALengthAboveTheTilesLeftFallsBackToWhatTheFieldHolds) {
    FixedTimings();
    // Asks for four letters where the field has three tiles. The length drops to 3, so cat is
    // placed, while cats would need an s that is not there.
    content.wordNumberRange = Range(4, 4);
    Build({"c.a.t", "c.a.t.s"});
    MakeTiles("cat");
    StartMatch();
    scene->RunFor(4.6f);
    EXPECT_EQ(HolderWord(*aiHolder), "cat");
}

TEST_F(AIPlayerTest, NoWordFailsTakesNothingAndThinksAgain) {
    FixedTimings();
    Build({"d.o.g"});
    MakeTiles("cat");
    LogCapture log;
    StartMatch();
    // Just past the turn at 3 s. The search fails at once and the next thinking starts straight
    // away, so the second failure falls due about 3 s later.
    scene->RunFor(3.1f);
    EXPECT_EQ(Count("failed"), 1u);
    EXPECT_TRUE(log.Contains("[Tuvelo] word:  -- len: 3"));
    EXPECT_TRUE(aiHolder->list.empty());
    EXPECT_EQ(Count("think"), 2u);
    scene->RunFor(3.0f);
    EXPECT_EQ(Count("failed"), 2u);
}

TEST_F(AIPlayerTest, ATileTakenByTheHumanSendsThePickedTilesBackOneByOne) {
    FixedTimings();
    Build({"c.a.t"});
    const std::vector<Tile*> tiles = MakeTiles("cat");
    std::vector<std::pair<std::string, float>> removed;
    // Records holder, letter and time of each removal, so both the order and the spacing can be
    // checked.
    Subscription sub = Holder::OnRemove.Subscribe([&](const std::string& id, Tile* tile) {
        removed.emplace_back(id + ":" + tile->ID(), scene->GetTime().time);
    });
    int emptied = 0;
    // The comparison adds 1 for the opponent's holder and 0 for any other.
    Subscription emptySub =
        Holder::HolderEmpty.Subscribe([&](const std::string& id) { emptied += id == "ai holder"; });
    StartMatch();
    scene->RunFor(4.2f);  // c and a are in the opponent's holder
    ASSERT_EQ(HolderWord(*aiHolder), "ca");
    // Takes the t at 4.2 s, before the opponent reaches for it at about 4.5 s.
    tiles[2]->Choose("player holder");
    scene->RunFor(0.5f);  // the opponent looks for t and finds it gone

    EXPECT_FALSE(opponent->ChoosingCharsComplete());
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].first, "ai holder:c");
    EXPECT_EQ(removed[1].first, "ai holder:a");
    // The allowance of one frame is needed because a wait can end only on a frame. The tiles go
    // back in the order they were picked, and the holder reports itself empty once, not after each
    // tile.
    EXPECT_NEAR(removed[1].second - removed[0].second, 0.1f, 1.0f / 60 + 1e-4f);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(tiles[0]->HolderID(), "");
    EXPECT_EQ(tiles[1]->HolderID(), "");
    // Runs on to 7.7 s, past the 6.5 s at which a complete word would have been submitted.
    scene->RunFor(3.0f);
    EXPECT_EQ(aiScore->Value, 0);
}

TEST_F(AIPlayerTest, AFullHolderLeavesTheTileInTheFieldAndTheTurnScoresWhatItHolds) {
    FixedTimings();
    Build({"c.a.t"});
    aiHolder->capacity = 2;
    const std::vector<Tile*> tiles = MakeTiles("cat");
    StartMatch();
    scene->RunFor(4.6f);
    EXPECT_EQ(HolderWord(*aiHolder), "ca");
    EXPECT_EQ(tiles[2]->HolderID(), "");
    EXPECT_EQ(tiles[2]->State(), TileState::Selectable);
    EXPECT_TRUE(opponent->ChoosingCharsComplete());  // every tile was found
    // Reaches 6.7 s, after the submission. The score is 30 for c and a, against 50 for the full
    // word in the first test.
    scene->RunFor(2.1f);
    EXPECT_EQ(aiScore->Value, 30);  // the two tiles that reached the holder
}

TEST_F(AIPlayerTest, AWordNeedingATileTheHumanHoldsEndsInTheGiveBack) {
    FixedTimings();
    Build({"c.a.t"});
    const std::vector<Tile*> tiles = MakeTiles("cat");
    StartMatch();
    tiles[2]->Choose("player holder");  // still active, so the search counts it
    scene->RunFor(4.6f);
    EXPECT_FALSE(opponent->ChoosingCharsComplete());
    // Covers the give-back of c and a, which go 0.1 s apart. The human's t must stay where it is.
    scene->RunFor(0.3f);
    EXPECT_TRUE(aiHolder->list.empty());
    EXPECT_EQ(HolderWord(*playerHolder), "t");
}

// The lead is opponentWords minus humanWords, and the opponent plays while it is below 2: 3 - 2 =
// 1 plays, 4 - 1 = 3 does not.
struct LeadCase {
    int humanWords;
    int opponentWords;
    bool plays;
};

class AIPlayerLeadTest : public test::OpponentSceneTest,
                         public ::testing::WithParamInterface<LeadCase> {};

TEST_P(AIPlayerLeadTest, ItStopsWhileTwoWordsAhead) {
    const LeadCase c = GetParam();
    FixedTimings();
    Build({"c.a.t"});
    MakeTiles("cat");
    Enter(AppState::LOAD);
    // The words go in after LOAD and before PLAY, so the lead stands when the loop decides whether
    // to start. No time runs afterwards: the first "think" has to come on entering PLAY itself.
    for (int i = 0; i < c.humanWords; ++i)
        human->Add({"x"});
    for (int i = 0; i < c.opponentWords; ++i)
        opponent->Add({"x"});
    Enter(AppState::MAIN_MENU);
    Enter(AppState::PLAY);
    EXPECT_EQ(Count("think"), c.plays ? 1u : 0u);
    EXPECT_EQ(opponent->IsLoopRunning(), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Leads, AIPlayerLeadTest,
                         ::testing::Values(LeadCase{0, 0, true}, LeadCase{0, 1, true},
                                           LeadCase{2, 3, true}, LeadCase{0, 2, false},
                                           LeadCase{1, 4, false}));

TEST_F(AIPlayerTest, LoadStopsTheLoopAndTheRunningTurnBeforeTheNextField) {
    FixedTimings();
    Build({"c.a.t"});
    const std::vector<Tile*> first = MakeTiles("cat");
    StartMatch();
    scene->RunFor(3.6f);  // the turn has taken c
    ASSERT_EQ(HolderWord(*aiHolder), "c");

    Enter(AppState::LOAD);
    // Destroys the tiles the interrupted turn was working with. The new field has the same
    // letters, so a turn that lived on would find tiles to take.
    DestroyTiles(first);
    Frame();
    MakeTiles("cat");  // the next level's field
    Enter(AppState::MAIN_MENU);
    EXPECT_FALSE(opponent->IsLoopRunning());
    EXPECT_FALSE(opponent->IsTurnRunning());
    // Longer than a whole round of about 6.5 s, so a surviving loop or turn would show in the
    // holder or the score.
    scene->RunFor(10.0f);
    EXPECT_TRUE(aiHolder->list.empty());
    EXPECT_EQ(aiScore->Value, 0);
}

TEST_F(AIPlayerTest, LoadStopsTheGiveBackToo) {
    FixedTimings();
    Build({"c.a.t"});
    const std::vector<Tile*> tiles = MakeTiles("cat");
    int removed = 0, emptied = 0;
    Subscription sub = Holder::OnRemove.Subscribe(
        [&](const std::string& id, Tile*) { removed += id == "ai holder"; });
    Subscription emptySub =
        Holder::HolderEmpty.Subscribe([&](const std::string& id) { emptied += id == "ai holder"; });
    StartMatch();
    scene->RunFor(4.2f);
    tiles[2]->Choose("player holder");
    scene->RunFor(0.35f);  // the give-back has sent c back, a is due 0.1 s later
    // Pins the moment: with no tile or both tiles back, LOAD would not fall into the middle of a
    // give-back and the checks below would prove nothing.
    ASSERT_EQ(removed, 1);
    Enter(AppState::LOAD);
    scene->RunFor(1.0f);
    // A give-back left running would announce the new level's empty holder as emptied.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(emptied, 0);
    EXPECT_FALSE(opponent->IsTurnRunning());
}

TEST_F(AIPlayerTest, AQuickPauseAndResumeKeepsOneLoop) {
    FixedTimings();
    Build({"c.a.t", "d.o.g"});
    MakeTiles("catdog");
    LogCapture log;
    StartMatch();
    scene->RunFor(0.5f);
    Enter(AppState::PAUSE);
    Frame();
    Enter(AppState::PLAY);  // before the first loop's thinking is over
    // Ends at about 3.7 s. The first loop's turn would have come at 3 s and the new loop's comes
    // at about 3.5 s, so a loop that outlived the pause would log a second word.
    scene->RunFor(3.2f);
    EXPECT_EQ(log.Count("[Tuvelo] word: "), 1u);  // one turn, from the new loop
    EXPECT_EQ(Count("think"), 2u);
    EXPECT_EQ(Count("placing"), 1u);
}

TEST_F(AIPlayerTest, AResumeDuringATurnLetsItFinishBeforeThinkingAgain) {
    FixedTimings();
    Build({"c.a.t", "d.o.g"});
    MakeTiles("catdog");
    StartMatch();
    scene->RunFor(3.6f);  // a turn is taking its tiles
    Enter(AppState::PAUSE);
    Enter(AppState::PLAY);
    EXPECT_EQ(Count("think"), 1u);  // the new loop waits for the running turn
    scene->RunFor(3.0f);            // the turn ends with its submission
    EXPECT_EQ(aiScore->Value, 50);
    EXPECT_EQ(Count("think"), 2u);
}

TEST_F(AIPlayerTest, LeavingPlayLetsTheRunningTurnFinishAndEndsTheLoop) {
    FixedTimings();
    Build({"c.a.t", "d.o.g"});
    MakeTiles("catdog");
    StartMatch();
    scene->RunFor(3.6f);
    Enter(AppState::PAUSE);
    // Time enough for the turn to submit and for another round to begin. The count of "think"
    // stays at 1 because no loop is left to start one.
    scene->RunFor(10.0f);
    EXPECT_EQ(aiScore->Value, 50);
    EXPECT_EQ(Count("think"), 1u);
    EXPECT_FALSE(opponent->IsLoopRunning());
}

TEST_F(AIPlayerTest, TheTutorialRunsNoLoop) {
    FixedTimings();
    Build({"c.a.t"});
    MakeTiles("cat");
    Enter(AppState::LOAD);
    Enter(AppState::TUTORIAL);
    // Longer than a full round, yet not even a "think" may be announced.
    scene->RunFor(8.0f);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(aiHolder->list.empty());
}

TEST_F(AIPlayerTest, TheDevelopmentKeyStartsATurnAtOnceBesideTheLoop) {
    FixedTimings();
    Build({"c.a.t", "d.o.g"});
    MakeTiles("catdog");
    LogCapture log;
    StartMatch();
    // The key takes effect in the next frame, so a word is logged without the 3 s of waiting, and
    // the loop's own thinking is not started anew.
    input->FeedKey(Key::P, true);
    Frame();
    EXPECT_EQ(log.Count("[Tuvelo] word: "), 1u);
    EXPECT_TRUE(opponent->IsTurnRunning());
    EXPECT_EQ(Count("think"), 1u);  // the loop thinks on
}

TEST_F(AIPlayerTest, TheHumanIsFoundByItsTagAndTheOpponentIsNoPersonalPlayer) {
    Build({"c.a.t"});
    EXPECT_EQ(opponent->player, human);
    EXPECT_FALSE(opponent->personalPlayer);
    EXPECT_TRUE(human->personalPlayer);
}

// The order of the input is kept, not sorted, and a count of zero or below adds nothing: b twice,
// a and d not at all, c once.
TEST(AIPlayerListsTest, GenerateListRepeatsEachIdByItsCountInOrder) {
    EXPECT_EQ(AIPlayer::GenerateList({{"b", 2}, {"a", 0}, {"c", 1}, {"d", -3}}),
              (std::vector<std::string>{"b", "b", "c"}));
    EXPECT_TRUE(AIPlayer::GenerateList({}).empty());
}

}  // namespace
}  // namespace tuvelo
