#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BroadCast.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/players/ScoringTestScene.h"
#include "match/tiles/Tile.h"
#include "match/words/WordContent.h"
#include "match/words/WordText.h"
#include "platform/GameObject.h"

namespace tuvelo {
namespace {

class HelpControllerTest : public test::ScoringSceneTest {
protected:
    HelpControllerTest() {
        blinkSub = BroadCast::Handle.Subscribe([this](const Message& m) {
            if (m.Title() == "help center" && m.Description() == "blink") {
                blinked.push_back(m.Content().As<Tile>());
            }
        });
    }

    std::vector<Tile*> blinked;
    Subscription blinkSub;
};

TEST_F(HelpControllerTest, HintBlinksAsManyTilesOfEachIdAsTheWordNeedsFirstInActivationOrder) {
    HelpController* help = UseWords({"a.b.a.c"});
    const std::vector<Tile*> t = MakeTiles("xaabaac");  // x, a, a, b, a, a, c
    help->HelpPlayer();
    EXPECT_EQ(blinked, (std::vector<Tile*>{t[1], t[2], t[3], t[6]}));

    // The index's own counts are untouched: the same hint again names the same tiles.
    blinked.clear();
    help->HelpPlayer();
    EXPECT_EQ(blinked, (std::vector<Tile*>{t[1], t[2], t[3], t[6]}));
}

TEST_F(HelpControllerTest, NoHintWhenNoWordCanBeFormed) {
    HelpController* help = UseWords({"a.b.a", "a.b.c"});
    // a.b.a has only two distinct tiles; a.b.c needs a c.
    for (const std::string field : {"aba", "ab", "aab", ""}) {
        SCOPED_TRACE(field);
        const std::vector<Tile*> tiles = MakeTiles(field);
        help->HelpPlayer();
        EXPECT_TRUE(blinked.empty());
        for (Tile* tile : tiles)
            scene->Destroy(&tile->Object());
        Frame();
    }
}

TEST_F(HelpControllerTest, TilesStandingInAHolderCountForTheHint) {
    HelpController* help = UseWords({"c.a.t"});
    MakeHolder("player holder");
    const std::vector<Tile*> t = MakeTiles("cat");
    t[0]->Choose("player holder");
    ASSERT_TRUE(t[0]->InList());
    help->HelpPlayer();
    EXPECT_EQ(blinked.size(), 3u);
}

TEST_F(HelpControllerTest, EmptiedHolderShowsAHintAfterTheDelayUnlessATileIsTouched) {
    UseWords({"c.a.t"}, 4.0f);
    MakeHolder("player holder");
    const std::vector<Tile*> t = MakeTiles("cat");
    StartMatch();

    t[0]->Choose("player holder");
    t[0]->Choose("player holder");  // taken back: the holder is empty
    scene->RunFor(3.9f);
    EXPECT_TRUE(blinked.empty());
    scene->RunFor(0.2f);
    EXPECT_EQ(blinked.size(), 3u);

    blinked.clear();
    t[1]->Choose("player holder");
    t[1]->Choose("player holder");
    scene->RunFor(2.0f);
    t[2]->Select();  // any touch of a tile cancels the hint that is due
    scene->RunFor(3.0f);
    EXPECT_TRUE(blinked.empty());
}

TEST_F(HelpControllerTest, AddScoreMessageTriggersAndEveryTriggerShowsItsOwnHint) {
    UseWords({"c.a.t"}, 1.0f);
    MakeTiles("cat");
    BroadCast::BroadcastMessage("executive", "add score");
    scene->RunFor(0.5f);
    BroadCast::BroadcastMessage("executive", "add score");
    scene->RunFor(0.6f);
    EXPECT_EQ(blinked.size(), 3u);
    scene->RunFor(0.5f);
    EXPECT_EQ(blinked.size(), 6u);
    // Other executive news is no trigger.
    BroadCast::BroadcastMessage("executive", "true word", MessageContent::Text("player holder"));
    scene->RunFor(1.5f);
    EXPECT_EQ(blinked.size(), 6u);
}

TEST_F(HelpControllerTest, SearchesAnswerThroughTheInstanceAndNothingWithoutOne) {
    const std::vector<std::string> field = LetterTiles("tac");
    EXPECT_EQ(HelpController::GetTrueCombinationWith(field, 0, false), nullptr);
    EXPECT_EQ(HelpController::GetTrueWordWith(field, 3, true), "");
    EXPECT_TRUE(HelpController::GetIndicesList(0).empty());

    UseWords({"c.a.t", "d.o.g.s"});
    const TileCounts* counts = HelpController::GetTrueCombinationWith(field, 0, false);
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->Get("c"), 1);
    EXPECT_EQ(HelpController::GetTrueWordWith(field, 3, true), "c.a.t");
    EXPECT_EQ(HelpController::GetTrueWordWith(field, 4, false), "");
    EXPECT_EQ(HelpController::GetIndicesList(0).size(), 3u);
    ASSERT_EQ(HelpController::GetIndicesList(4).size(), 1u);
    EXPECT_EQ(HelpController::GetIndicesList(4)[0]->WordNumbers(), 4);
    EXPECT_TRUE(HelpController::GetIndicesList(9).empty());
}

}  // namespace
}  // namespace tuvelo
