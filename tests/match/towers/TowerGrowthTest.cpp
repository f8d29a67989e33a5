/*
 * Checks that accepted words add blocks to the tower of whoever played them and leave the other
 * tower alone. The fixture extends the opponent's small match with two towers and the growth
 * object that links words to blocks, then plays one turn from each side. The block counts expected
 * here come from one block for each tile of the word.
 */
#include "core/notepad/NotepadLoader.h"
#include "match/opponent/OpponentTestScene.h"
#include "match/towers/Tower.h"
#include "match/towers/TowerBuilders.h"
#include "match/towers/TowerGrowth.h"
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo {
namespace {

/// The small match of the opponent's tests with both towers beside it.
class TowerGrowthTest : public test::OpponentSceneTest {
protected:
    // The match is built first, then the towers are added to the same scene. Both share one sample
    // block, which must be registered before either tower is created. The note of 2 gives the
    // human's tower a known start that later counts build on.
    void BuildWithTowers(std::vector<std::string> words) {
        Build(std::move(words));
        notepads = std::make_unique<NotepadAssets>(LoadNotepads(&store).value());
        notepads->FindNotepad("tower")->Add("Initialize Brick Count", "2", false);
        const TowerContent towers = LoadTowerContent().value();
        Scene::Build build(*scene);
        TowerBlock* sample = TowerBuilders::RegisterTowerBlockTemplate(*scene, towers.block);
        humanTower = TowerBuilders::CreateTower(*scene, towers.towers[0], sample, *notepads);
        rivalTower = TowerBuilders::CreateTower(*scene, towers.towers[1], sample, *notepads);
        TowerBuilders::CreateTowerGrowth(*scene, towers.blocksPerTile);
    }

    // Declared before the notepads that are loaded with its address, so it is destroyed after
    // them.
    MemorySettingsStore store;
    std::unique_ptr<NotepadAssets> notepads;
    Tower* humanTower = nullptr;
    Tower* rivalTower = nullptr;
};

// "cat" has three tiles, so the rival goes from 0 to 3 blocks while the human stays at the 2
// starting ones. The last wait lets the new blocks grow, as they have no height when added.
TEST_F(TowerGrowthTest, TheOpponentsWordsRaiseItsTower) {
    FixedTimings();
    BuildWithTowers({"c.a.t"});
    MakeTiles("cat");
    StartMatch();
    EXPECT_EQ(humanTower->Blocks().size(), 2u);  // the human's starting blocks
    EXPECT_TRUE(rivalTower->Blocks().empty());
    scene->RunFor(6.7f);  // one turn: thinking, three tiles, the wait before submitting
    ASSERT_EQ(aiScore->Value, 50);
    EXPECT_EQ(rivalTower->Blocks().size(), 3u);
    EXPECT_EQ(humanTower->Blocks().size(), 2u);
    scene->RunFor(1.5f);
    EXPECT_GT(rivalTower->Height(), 0.0f);
}

// The long thinking time must be set before the build and keeps the opponent from taking the
// tiles. Four tiles then give the human 2 + 4 = 6 blocks.
TEST_F(TowerGrowthTest, TheHumansWordsRaiseTheHumansTower) {
    content.timePeriodRange = Range(1000, 1000);  // the opponent only thinks
    BuildWithTowers({"d.o.g.s"});
    const std::vector<Tile*> tiles = MakeTiles("dogs");
    StartMatch();
    for (Tile* tile : tiles)
        tile->Choose("player holder");
    human->Submit();
    EXPECT_EQ(playerScore->Value, 80);
    EXPECT_EQ(humanTower->Blocks().size(), 2u + 4u);
    EXPECT_TRUE(rivalTower->Blocks().empty());
}

}  // namespace
}  // namespace tuvelo
