/*
 * Checks how a Player turns a holder of tiles into points and keeps its list of field letters and
 * finished words. The point formula is tested alone, without a scene. The other tests make
 * players, scores and holders joined by their ID strings, then drive them through Submit, bus
 * messages, generated fields and state changes. The players share one notepad, which is where the
 * level score is read back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/notepad/Notepad.h"
#include "match/field/Generator.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/players/ScoringTestScene.h"

namespace tuvelo {
namespace {

TEST(PlayerPointsTest, FibonacciStartsOneTwoAndPointsAreTenTimesIt) {
    // The row starts at 1, 2 rather than 1, 1. Three tiles give 10 * 5 = 50 points and no tiles
    // still give 10.
    const int fibonacci[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(Player::GetFibonacci(n), fibonacci[n]) << n;
        EXPECT_EQ(
            Player::CalculateScore(std::vector<std::string>(static_cast<std::size_t>(n), "a")),
            10 * fibonacci[n])
            << n;
    }
    // The largest index that fits an int: the next number, 2971215073, is above INT_MAX.
    EXPECT_EQ(Player::GetFibonacci(44), 1836311903);
}

TEST(PlayerPointsTest, OutOfRangeLengthsNeitherHangNorOverflow) {
    // Negative lengths answer as length 0 does, even INT_MIN, and lengths past 44 stop at INT_MAX
    // instead of wrapping round.
    EXPECT_EQ(Player::GetFibonacci(-1), 1);
    EXPECT_EQ(Player::GetFibonacci(INT_MIN), 1);
    EXPECT_EQ(Player::GetFibonacci(60), INT_MAX);
    // Forty-five tiles pass the limit before the factor of ten is applied, and the product must
    // stay at INT_MAX too.
    EXPECT_EQ(Player::CalculateScore(std::vector<std::string>(45, "a")), INT_MAX);
}

class PlayerTest : public test::ScoringSceneTest {
protected:
    // Joins a player to its score and holder by ID only, so neither has to exist yet. The guard
    // lasts until return, so the fields are set before it closes.
    Player* MakePlayer(const std::string& id, const std::string& scoreID,
                       const std::string& holderID, bool human = true) {
        Scene::Build build(*scene);
        auto* player = scene->CreateObject(id)->AddComponent<Player>();
        player->id = id;
        player->scoreID = scoreID;
        player->holderID = holderID;
        player->notepad = &notepad;
        player->personalPlayer = human;
        return player;
    }
    // The canvas is a child object, so hiding it leaves the score component's own object active.
    Score* MakeScore(const std::string& id) {
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject(id);
        auto* score = root->AddComponent<Score>();
        score->id = id;
        score->canvas = scene->CreateObject(id + " canvas", root);
        return score;
    }

    // One notepad for both players, so a note written by the wrong one would show up in the
    // human's result.
    Notepad notepad{"main", {}, {}, nullptr};
};

TEST_F(PlayerTest, SubmitScoresTheHolderAnnouncesItAndEmptiesTheHolder) {
    Player* player = MakePlayer("Personal Player", "player score", "player holder");
    Score* score = MakeScore("player score");
    Holder* holder = MakeHolder("player holder");
    const std::vector<Tile*> t = MakeTiles("CaTs");
    StartMatch();
    for (Tile* tile : t)
        tile->Choose("player holder");

    std::vector<std::string> order;
    // Value is read inside the callback to prove that the points are already added when the news
    // goes out. The holder is read in the next one to prove that its tiles are still there when
    // submit is raised, so listeners can use them.
    Subscription a = Score::OnAddScore.Subscribe(
        [&] { order.push_back("score " + std::to_string(score->Value)); });
    Subscription b = Player::submit.Subscribe([&](const std::string& holderID) {
        order.push_back("submit " + holderID + " with " + std::to_string(holder->list.size()));
    });
    player->Submit();
    // Four tiles are worth 10 * 8 = 80.
    EXPECT_EQ(order, (std::vector<std::string>{"score 80", "submit player holder with 4"}));
    EXPECT_TRUE(holder->list.empty());

    // Nothing is checked: an empty holder scores the points of no tiles.
    player->Submit();
    // The empty word adds 10 * 1 to the earlier 80.
    EXPECT_EQ(score->Value, 90);
}

TEST_F(PlayerTest, SubmitWithoutItsHolderOrDisplayDoesNothingAndSaysWhy) {
    Player* lost = MakePlayer("Personal Player", "player score", "no holder");
    Player* unscored = MakePlayer("Other", "no score", "player holder");
    MakeScore("player score");
    Holder* holder = MakeHolder("player holder");
    MakeTiles("cat")[0]->Choose("player holder");
    int submits = 0;
    Subscription sub = Player::submit.Subscribe([&](const std::string&) { ++submits; });
    LogCapture log;
    // Each player lacks one of the two things it needs. Either gap must stop the submit before it
    // is announced, or the tile in the existing holder would be lost without points.
    lost->Submit();
    unscored->Submit();
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(holder->list.size(), 1u);
    EXPECT_TRUE(log.Contains("Player 'Personal Player': no holder has the ID 'no holder'"));
    EXPECT_TRUE(log.Contains("Score: no display has the ID 'no score'"));
}

TEST_F(PlayerTest, AddTakesOneTileOfEachIdOutOfTheFieldAndKeepsTheWord) {
    Player* player = MakePlayer("Personal Player", "player score", "player holder");
    player->SetChars({"c", "a", "t", "a", "b"});
    // The first "a" and the "t" each take out one match, "z" finds none and is passed over, and
    // the second "a" takes the remaining one. That leaves c and b, while the word is stored whole,
    // with its "z".
    player->Add({"a", "t", "z", "a"});
    EXPECT_EQ(player->charList, (std::vector<std::string>{"c", "b"}));
    ASSERT_EQ(player->CompletedWordsCount(), 1);
    EXPECT_EQ(player->completedWords[0], (std::vector<std::string>{"a", "t", "z", "a"}));
}

TEST_F(PlayerTest, EachGeneratedFieldReplacesTheTilesItKnows) {
    Player* player = MakePlayer("Personal Player", "player score", "player holder");
    player->SetChars({"x"});
    Generator::OnGenerated.Raise(std::vector<std::string>{"c", "a", "t", "a"});
    // The old "x" is gone and both "a" entries are kept: the new field replaces the list and is
    // not merged or made unique.
    EXPECT_EQ(player->charList, (std::vector<std::string>{"c", "a", "t", "a"}));
    // An inactive player no longer hears the generator, so the list keeps its four letters instead
    // of shrinking to one.
    player->Object().SetActive(false);
    Generator::OnGenerated.Raise(std::vector<std::string>{"d"});
    EXPECT_EQ(player->charList.size(), 4u);
}

TEST_F(PlayerTest, OnlyTheHumanTakesAddScoreNewsWithAWord) {
    Player* human = MakePlayer("Personal Player", "player score", "player holder");
    Player* opponent = MakePlayer("Opponent", "ai score", "ai holder", false);
    for (Player* p : {human, opponent})
        p->SetChars({"c", "a", "t"});
    const std::vector<std::string> word{"c", "a", "t"};
    // Only the first message has both the right text and a word list as its content. The second
    // carries plain text and the third is different news, so counting either would give more than
    // one completed word.
    BroadCast::BroadcastMessage("executive", "add score", MessageContent::Own(word));
    BroadCast::BroadcastMessage("executive", "add score", MessageContent::Text("c.a.t"));
    BroadCast::BroadcastMessage("executive", "true word", MessageContent::Own(word));
    EXPECT_TRUE(human->charList.empty());
    EXPECT_EQ(human->CompletedWordsCount(), 1);
    // The opponent hears the same bus but was made with personalPlayer false, so its letters stay.
    EXPECT_EQ(opponent->charList.size(), 3u);
    EXPECT_EQ(opponent->CompletedWordsCount(), 0);
}

TEST_F(PlayerTest, LoadResetsAndWinWritesTheLevelScoreNoteQuietly) {
    Player* human = MakePlayer("Personal Player", "player score", "player holder");
    Player* opponent = MakePlayer("Opponent", "ai score", "ai holder", false);
    MakeScore("player score");
    MakeScore("ai score");
    int broadcasts = 0;
    Subscription sub = Notepad::Broadcast.Subscribe([&](const Note&) { ++broadcasts; });

    // Leftovers of an earlier match, so that the zeros after LOAD prove a reset.
    human->score = 340;
    human->completedWords = {{"c", "a", "t"}};
    opponent->score = 210;
    Enter(AppState::LOAD);
    EXPECT_EQ(human->Score(), 0);
    EXPECT_EQ(human->CompletedWordsCount(), 0);
    EXPECT_EQ(opponent->Score(), 0);
    // LOAD also writes the note, which keeps the last level's score from being read in the new
    // one.
    EXPECT_EQ(notepad.GetMessage("level score", "missing"), "0");

    human->score = 130;
    opponent->score = 550;
    Enter(AppState::WIN);
    // The opponent has more points and shares the notepad, so 130 shows that it was the human's
    // score that was written.
    EXPECT_EQ(notepad.GetMessage("level score", "missing"), "130");
    // Writing the note must not raise the Broadcast event, neither on LOAD nor on WIN.
    EXPECT_EQ(broadcasts, 0);
}

}  // namespace
}  // namespace tuvelo
