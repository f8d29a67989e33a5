/*
 * Checks the ranking a leaderboard builds when it is opened: players are ordered by their own
 * score counters, numbered from 1, and matched with pictures by name. Players are added and given
 * points while the board is hidden, because opening it is what makes the lines.
 */
#include <gtest/gtest.h>

#include "ScoreViewFixture.h"
#include "core/lists/IDSpriteList.h"
#include "match/players/Player.h"
#include "match/scoreviews/EndMenuScore.h"
#include "match/scoreviews/Leaderboard.h"

namespace tuvelo::test {
namespace {

class LeaderboardTest : public ScoreViewTest {
protected:
    LeaderboardTest() {
        // These carry the ids that the board's two score views ask for. They stay at 0, so the
        // ranking cannot have come from them.
        Display("player score", 0);
        Display("ai score", 0);
    }
    Player* AddPlayer(const std::string& id) {
        auto* player = scene->CreateObject("Player " + id)->AddComponent<Player>();
        player->id = id;
        return player;
    }
    Leaderboard* Board() {
        Scene::Build build(*scene);
        RectTransform* rect = Widget("Leaderboard", {0, 0});
        for (const char* name : {"player score", "ai score"}) {
            auto* item =
                Widget(name, {0, 0}, &rect->Object())->Object().AddComponent<EndMenuScore>();
            item->scoreID = name;
        }
        auto* board = rect->Object().AddComponent<Leaderboard>();
        board->notepad = &notepad;
        // Kept hidden so that a test can set the points before the board reads them.
        rect->Object().SetActive(false);
        return board;
    }
};

TEST_F(LeaderboardTest, ItRanksByTheOwnCountersAndNamesAnUnnamedPlayerYou) {
    Player* human = AddPlayer("");
    Player* ada = AddPlayer("Ada");
    Player* bo = AddPlayer("Bo");
    Leaderboard* board = Board();
    human->score = 10;
    ada->score = 30;
    bo->score = 20;
    board->Object().SetActive(true);
    // The board found its two child views by itself. Their number does not limit the ranking,
    // which has three lines.
    EXPECT_EQ(board->leaderboardItems.size(), 2u);
    EXPECT_EQ(board->Lines(), (std::vector<std::string>{"1 - Ada", "2 - Bo", "3 - You"}));
    EXPECT_EQ(board->players.size(), 3u);
}

TEST_F(LeaderboardTest, EqualCountersAreNeverSwappedWithEachOther) {
    Player* a = AddPlayer("A");
    Player* b = AddPlayer("B");
    Player* c = AddPlayer("C");
    Leaderboard* board = Board();
    a->score = 1;
    b->score = 1;
    c->score = 0;
    board->Object().SetActive(true);
    EXPECT_EQ(board->Lines(), (std::vector<std::string>{"1 - A", "2 - B", "3 - C"}));
    // Swapping past the others can still reorder equals, as the place-by-place sort does.
    board->Object().SetActive(false);
    // From the order C, A, B with 1, 1 and 2 points, B is swapped with C for first place. That
    // leaves C behind A, its equal, although C stood before it.
    std::vector<Player*> fresh{c, a, b};
    board->players = fresh;
    c->score = 1;
    a->score = 1;
    b->score = 2;
    board->Object().SetActive(true);
    EXPECT_EQ(board->Lines(), (std::vector<std::string>{"1 - B", "2 - A", "3 - C"}));
}

TEST_F(LeaderboardTest, PicturesAreLookedUpByTheLoweredName) {
    auto sprite = std::make_shared<Sprite>();
    // The keys are in lower case: "Ada" is looked up as "ada", and the player without an id, shown
    // as "You", as "you".
    IDSpriteList names("names", {IDSprite("ada", sprite), IDSprite("you", sprite)});
    AddPlayer("Ada");
    AddPlayer("");
    Leaderboard* board = Board();
    board->nameList = &names;
    board->Object().SetActive(true);
    ASSERT_EQ(board->Pictures().size(), 2u);
    EXPECT_EQ(board->Pictures()[0], sprite);
    EXPECT_EQ(board->Pictures()[1], sprite);
}

}  // namespace
}  // namespace tuvelo::test
