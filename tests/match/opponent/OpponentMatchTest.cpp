/*
 * Lets the opponent play an assembled match on shipped words and towers, with its timings
 * shortened so that several turns fit into seconds of scene time. The constructor loads the
 * content and then creates the MatchScene, whose beforeGenerator hook calls AddPlayers to put the
 * players, scores, help, opponent and towers in place. The test listens to the holder pushes, runs
 * the match and then reads scores and tower blocks.
 */
#include <memory>

#include "core/notepad/NotepadLoader.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/opponent/AIPlayer.h"
#include "match/opponent/OpponentBuilder.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/towers/Tower.h"
#include "match/towers/TowerBuilders.h"
#include "match/words/WordContent.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

/// The assembled match with both players, both score displays, the word search over the
/// shipped indexes, the opponent and the towers, placed where they hear LOAD before the field
/// is built.
class OpponentMatchTest : public ::testing::Test {
protected:
    // AddPlayers reads the words, opponent content and tower content, so they are loaded and
    // adjusted before the scene that calls it is created. Calling value() makes a failed load stop
    // the test here.
    OpponentMatchTest() {
        words.Load(DefaultContentDir(), WordContent::Parts::Indexes);
        opponentContent = LoadOpponentContent().value();
        opponentContent.timePeriodRange = Range(1, 1.5f);
        opponentContent.findWordRange = Range(0.2f, 0.3f);
        towerContent = LoadTowerContent().value();
        test::MatchScene::Options options;
        options.beforeGenerator = [this](test::MatchScene& m) { AddPlayers(m); };
        match = std::make_unique<test::MatchScene>(options);
    }

    void AddPlayers(test::MatchScene& m) {
        Scene& scene = m.GetScene();
        for (const char* id : {"player score", "ai score"}) {
            scene.CreateObject(id)->AddComponent<Score>()->id = id;
        }
        GameObject* humanObject = scene.CreateObject("Personal Player");
        humanObject->SetTag("Player");
        human = humanObject->AddComponent<Player>();
        human->id = "Personal Player";
        human->scoreID = "player score";
        human->holderID = "player holder";
        auto* help = scene.CreateObject("Help Controller")->AddComponent<HelpController>();
        help->wordIndices = words.Indexes();
        opponent = OpponentBuilders::CreateOpponent(scene, opponentContent, nullptr);
        notepads = std::make_unique<NotepadAssets>(LoadNotepads(&m.settings).value());
        // Both towers are built from this one block template, so it is registered before either of
        // them.
        TowerBlock* sample = TowerBuilders::RegisterTowerBlockTemplate(scene, towerContent.block);
        TowerBuilders::CreateTower(scene, towerContent.towers[0], sample, *notepads);
        // The second tower in the content is the one expected to grow with the opponent's score.
        rivalTower = TowerBuilders::CreateTower(scene, towerContent.towers[1], sample, *notepads);
        TowerBuilders::CreateTowerGrowth(scene, towerContent.blocksPerTile);
    }

    WordContent words;
    OpponentContent opponentContent;
    TowerContent towerContent;
    std::unique_ptr<NotepadAssets> notepads;
    Player* human = nullptr;
    AIPlayer* opponent = nullptr;
    Tower* rivalTower = nullptr;
    // Declared last so that it is destroyed first, while the words, notepads and content that its
    // objects were built from still exist.
    std::unique_ptr<test::MatchScene> match;
};

TEST_F(OpponentMatchTest, TheOpponentPlaysTheRealFieldOnItsTimerAndItsTowerGrows) {
    // The field is noted before play begins, so that a tile taken later can be traced back to it.
    const std::vector<Tile*> field = match->FieldTiles();
    ASSERT_FALSE(field.empty());
    std::vector<Tile*> taken;
    Subscription sub = Holder::OnPush.Subscribe([&](const std::string& id, Tile* tile) {
        if (id == "ai holder")
            taken.push_back(tile);
    });
    match->StartMatch(0.5f);
    match->RunFor(20.0f);

    ASSERT_FALSE(taken.empty());
    for (Tile* tile : taken) {
        EXPECT_NE(std::find(field.begin(), field.end(), tile), field.end());
    }
    // A word of three tiles is worth 10 * 5 = 50 points, so a lower total would mean that no word
    // was submitted.
    EXPECT_GE(Score::Get("ai score")->Value, 50);  // at least one word of three tiles
    EXPECT_FALSE(rivalTower->Blocks().empty());
    // Nobody submits for the human, so points here would mean that the opponent's award reached
    // the wrong display.
    EXPECT_EQ(Score::Get("player score")->Value, 0);
}

}  // namespace
}  // namespace tuvelo
