/*
 * Checks how towers take blocks from one shared ring, stack them, measure them and let them melt.
 * The ring has 5001 places, of which the first is the sample and the rest are filled with copies
 * over several frames or at the moment a tower needs one. The start of a match adds the human's
 * starting blocks, whose number comes from a note, and a resumed match does not. Most tests set
 * that note to a known count so that later block counts can be read exactly.
 */
#include <algorithm>
#include <set>

#include "TowerTestScene.h"
#include "match/towers/Tower.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {

class TowerTest : public test::TowerSceneTest {};

// The ring has its full size at once, with null places that are filled in over the next frames.
// Code walking the pool early must therefore expect nulls.
TEST_F(TowerTest, FirstTowerFillsOneRingOfInactiveBlocksAFewAFrame) {
    LogCapture log;
    Build();
    const auto& pool = Tower::TowerBlockPool();
    ASSERT_EQ(pool.size(), 5001u);  // the sample and 5000 copies; the second tower adds none
    EXPECT_EQ(pool.front(), sample);
    EXPECT_TRUE(log.Contains("[Tuvelo] Here, Personal Player Tower"));
    EXPECT_TRUE(log.Contains("[Tuvelo] Here, AI Player Tower"));
    // Counts the filled places afresh at each call, through a reference to the live pool.
    auto made = [&pool] {
        return std::count_if(pool.begin(), pool.end(), [](TowerBlock* b) { return b != nullptr; });
    };
    EXPECT_LT(made(), 5001) << "start-up does not wait for the copies";
    // The bound of 40 frames turns a stalled fill into a failed assertion instead of an endless
    // loop.
    for (int frame = 0; frame < 40 && made() < 5001; ++frame)
        Frame();
    ASSERT_EQ(made(), 5001) << "the copies are all made within a few frames";
    // Dereferences every place, which is allowed after the assertion above that none is still
    // null.
    EXPECT_TRUE(std::none_of(pool.begin(), pool.end(),
                             [](TowerBlock* b) { return b->Object().ActiveSelf(); }));
    std::set<TowerBlock*> distinct(pool.begin(), pool.end());
    EXPECT_EQ(distinct.size(), 5001u);
}

// With no starting blocks, the 5001 requested take every place of the ring exactly once. Places
// still null must be filled on the spot, and the later background fill must not replace them, so
// the set finds 5001 different blocks.
TEST_F(TowerTest, ATowerTakingAPlaceNotYetMadeMakesItsCopyThen) {
    towerNotes->Add("Initialize Brick Count", "0", false);
    Build();
    StartMatch();
    opponent->AddBlock(5001);  // more than the frames so far have made
    const auto& blocks = opponent->Blocks();
    ASSERT_EQ(blocks.size(), 5001u);
    EXPECT_EQ(std::set<TowerBlock*>(blocks.begin(), blocks.end()).size(), 5001u);
    EXPECT_TRUE(std::none_of(blocks.begin(), blocks.end(), [](TowerBlock* b) { return !b; }));
}

// All five blocks are placed and active as soon as play starts, and completion is raised once for
// the whole batch. The sounds alone are spread over the following frames.
TEST_F(TowerTest, StartOfPlayStacksTheStartingBlocksWithOneSoundEverySecondFrame) {
    towerNotes->Add("Initialize Brick Count", "5", false);
    Build();
    std::vector<std::pair<std::string, Vector3>> completed;
    Subscription sub = Tower::OnCompleteAddBlock.Subscribe(
        [&](const std::string& id, Vector3 anchor) { completed.emplace_back(id, anchor); });
    const Vector3 start = human->InitializePosition();
    StartMatch();

    ASSERT_EQ(human->Blocks().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // The first block stands one offset above the starting position, hence i + 1. With five
        // blocks the last is at 5 offsets, which matches the anchor reported on completion.
        const Vector3 expected = start + content.towers[0].offset * static_cast<float>(i + 1);
        EXPECT_TRUE(Vector3::Approximately(human->Blocks()[i]->Position(), expected)) << i;
        EXPECT_TRUE(human->Blocks()[i]->Object().ActiveSelf());
    }
    EXPECT_EQ(human->LastBlock(), human->Blocks().back());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].first, "Personal Player");
    EXPECT_TRUE(Vector3::Approximately(completed[0].second, start + Vector3(0, 5, 0)));
    EXPECT_TRUE(opponent->Blocks().empty());  // only the human's tower starts with blocks

    std::vector<std::size_t> sounds;
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        sounds.push_back(Plays("Tower Block Add"));
    }
    // The count after each of 12 frames: nothing in the first, then one more sound every second
    // frame, so the fifth comes in the tenth frame and no sixth follows.
    EXPECT_EQ(sounds, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5}));
}

// PLAY is entered both from a pause and from the main menu, and only the latter may add starting
// blocks. The first block's position after the second match shows that the stack restarts from the
// bottom rather than on top of the old one.
TEST_F(TowerTest, ResumingAMatchAddsNoStartingBlocksButTheNextMatchDoes) {
    towerNotes->Add("Initialize Brick Count", "3", false);
    Build();
    StartMatch();
    ASSERT_EQ(human->Blocks().size(), 3u);
    Enter(AppState::PAUSE);
    Enter(AppState::PLAY);
    EXPECT_EQ(human->Blocks().size(), 3u);

    StartMatch();  // LOAD empties the tower and puts it back where it was created
    EXPECT_EQ(human->Blocks().size(), 3u);
    EXPECT_TRUE(Vector3::Approximately(human->Blocks()[0]->Position(),
                                       human->InitializePosition() + content.towers[0].offset));
}

// Distinct from a note of "0": here the note does not exist, and play must still start with an
// empty tower.
TEST_F(TowerTest, AMissingStartingNoteAddsNothing) {
    towerNotes->Remove("Initialize Brick Count");
    Build();
    StartMatch();
    EXPECT_TRUE(human->Blocks().empty());
}

// The table belongs to the first tower's content but serves both, indexed by tower: the human
// takes entry 0 and the opponent entry 1. The note is added after Build and still counts, so it is
// read when play starts.
TEST_F(TowerTest, ColoursComeFromTheSharedTableByTower) {
    Build();
    ASSERT_EQ(Tower::TowerColors().size(), 2u);
    EXPECT_EQ(human->GetColor(), content.towers[0].colors[0]);
    EXPECT_EQ(opponent->GetColor(), content.towers[0].colors[1]);
    towerNotes->Add("Initialize Brick Count", "1", false);
    StartMatch();
    EXPECT_EQ(human->Blocks()[0]->color, content.towers[0].colors[0]);
}

// Request 5002 goes one past the ring's 5001 places and wraps round to the first. The tower's list
// then holds the sample twice, so its size can exceed the number of different blocks.
TEST_F(TowerTest, TheRingTakesBackItsOldestBlockAfterFiveThousandAndOne) {
    towerNotes->Add("Initialize Brick Count", "0", false);
    Build();
    StartMatch();
    opponent->AddBlock(5002);
    const auto& blocks = opponent->Blocks();
    ASSERT_EQ(blocks.size(), 5002u);
    EXPECT_EQ(blocks.front(), sample);
    EXPECT_EQ(blocks.back(), sample);  // the same block again, wherever it stands
    EXPECT_EQ(Tower::TowerBlockPool().size(), 5001u);
}

// Follows 90 frames of growth and compares each tower's height with the sum of its block scales
// from the frame before. Frame 0 has no earlier sum and is not compared.
TEST_F(TowerTest, HeightsAreTheSumOfBlockScalesAndTheTallestTowerLeads) {
    towerNotes->Add("Initialize Brick Count", "0", false);
    Build();
    StartMatch();
    opponent->AddBlock(3);
    human->AddBlock(1);
    float lastHuman = 0, lastOpponent = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        float humanSum = 0, opponentSum = 0;
        for (const TowerBlock* b : human->Blocks())
            humanSum += b->Height();
        for (const TowerBlock* b : opponent->Blocks())
            opponentSum += b->Height();
        // Heights are computed in the update, before this frame's tweens changed the scales.
        if (frame > 0) {
            EXPECT_NEAR(human->Height(), lastHuman, 1e-5f);
            EXPECT_NEAR(opponent->Height(), lastOpponent, 1e-5f);
            EXPECT_NEAR(Tower::TowerHeight(), std::max(lastHuman, lastOpponent), 1e-5f);
        }
        lastHuman = humanSum;
        lastOpponent = opponentSum;
    }
    EXPECT_GT(lastOpponent, lastHuman);
}

// The note is a percentage and meltedScale its fraction, so "30" gives 0.3. Blocks that melt to 0
// leave the tower.
struct MeltCase {
    const char* minScaleNote;  ///< none: the notes are missing
    float meltedScale;
    bool staysInTower;
};

class TowerMeltTest : public test::TowerSceneTest,
                      public ::testing::WithParamInterface<MeltCase> {};

TEST_P(TowerMeltTest, MeltedBlocksStayAtTheirSizeOrLeaveTheTower) {
    const MeltCase c = GetParam();
    towerNotes->Add("Initialize Brick Count", "3", false);
    if (c.minScaleNote != nullptr) {
        towerNotes->Add("melting duration", "5", false);  // half of meltDuration
        towerNotes->Add("melting min scale", c.minScaleNote, false);
    } else {
        towerNotes->Remove("melting duration");
        towerNotes->Remove("melting min scale");
    }
    // The duration note counts in tenths of the tower's meltDuration, so "5" gives 0.5. Missing
    // notes give a factor of 0 and a smallest scale of 0.
    const float factor = c.minScaleNote != nullptr ? 0.5f : 0.0f;
    Build();
    std::vector<float> reported;
    Subscription sub = TowerBlock::OnMeltingComplete.Subscribe(
        [&](TowerBlock*, float size) { reported.push_back(size); });
    StartMatch();
    // A copy, because the tower drops blocks that melt to nothing from its own list while the test
    // still needs to look at them.
    const std::vector<TowerBlock*> blocks(human->Blocks().begin(), human->Blocks().end());
    for (const TowerBlock* block : blocks) {
        EXPECT_FLOAT_EQ(block->meltDuration, content.towers[0].meltDuration * factor);
        EXPECT_FLOAT_EQ(block->meltMinimumScale, c.meltedScale);
    }
    // Covers the time to grow plus the full meltDuration, which is longer than either case's melt.
    scene->RunFor(1.5f + content.towers[0].meltDuration);

    EXPECT_EQ(reported, std::vector<float>(3, c.meltedScale));
    for (const TowerBlock* block : blocks) {
        EXPECT_TRUE(block->MeltingStarted());
        EXPECT_NEAR(block->Height(), c.meltedScale, 1e-4f);
        EXPECT_TRUE(block->Object().ActiveSelf());  // a melted block stays in the scene
    }
    EXPECT_EQ(human->Blocks().size(), c.staysInTower ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TowerMeltTest,
                         ::testing::Values(MeltCase{"30", 0.3f, true}, MeltCase{"0", 0.0f, false},
                                           MeltCase{nullptr, 0.0f, false}));

}  // namespace
}  // namespace tuvelo
