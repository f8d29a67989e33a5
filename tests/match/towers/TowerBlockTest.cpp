#include <malloc.h>

#include "TowerTestScene.h"
#include "core/Utilities.h"
#include "match/towers/TowerBlock.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace tuvelo {
namespace {

/// One block taken straight from the template, away from the towers.
class TowerBlockTest : public test::TowerSceneTest {
protected:
    TowerBlock* MakeBlock(Vector3 position, Color color = Color(0.2f, 0.4f, 0.6f, 1)) {
        GameObject* object = scene->Instantiate(TowerBuilders::kBlockTemplate);
        object->GetTransform().SetPosition(position);
        auto* block = object->GetComponent<TowerBlock>();
        block->color = color;
        return block;
    }
    GameObject* Floor(float top) {
        GameObject* floor = scene->CreateObject("floor");
        floor->GetTransform().SetPosition({0, top - 0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
        return floor;
    }
};

TEST_F(TowerBlockTest, ActivationPaintsGrowsInWithGravityOffAndAnnouncesTheBlock) {
    Build();
    const Color color(0.9f, 0.1f, 0.3f, 1);
    TowerBlock* block = MakeBlock({0, 50, 0}, color);
    messages.clear();
    block->Object().SetActive(true);

    const Vector3 camera = mainCamera->GetTransform().Position();
    EXPECT_EQ(messages, std::vector<std::string>{
                            "On Block Appear|" +
                            Utilities::SerializeVector3((Vector3(0, 50, 0) + camera) * 0.5f)});
    EXPECT_EQ(
        block->Object().GetComponent<MeshRenderer>()->GetMaterial().GetColor(TowerBlock::ColorID()),
        color);
    EXPECT_EQ(block->GetTransform().LocalScale(), Vector3::Zero());
    EXPECT_FALSE(block->Body()->useGravity);
    EXPECT_EQ(block->GetTowerCamera(), towerCamera);

    scene->RunFor(0.5f);
    EXPECT_GT(block->Height(), 0.0f);
    EXPECT_LT(block->Height(), 1.0f);
    EXPECT_FALSE(block->Body()->useGravity);
    EXPECT_NEAR(block->Position().y, 50.0f, 1e-4f);  // it does not fall while it grows
    scene->RunFor(0.55f);
    EXPECT_EQ(block->GetTransform().LocalScale(), Vector3::One());
    EXPECT_TRUE(block->Body()->useGravity);
}

TEST_F(TowerBlockTest, OnlyTheFirstContactMeltsAndTheEndIsAnnouncedOnce) {
    Build();
    Floor(0);
    TowerBlock* block = MakeBlock({0, 3, 0});
    block->UpdateMeltingSettings(0.5f, 0.4f);
    std::vector<std::pair<TowerBlock*, float>> melted;
    Subscription sub = TowerBlock::OnMeltingComplete.Subscribe(
        [&](TowerBlock* b, float size) { melted.emplace_back(b, size); });
    block->Object().SetActive(true);
    scene->RunFor(1.0f);
    EXPECT_FALSE(block->MeltingStarted());  // still in the air
    scene->RunFor(3.0f);                    // it lands, melts and keeps lying on the floor

    EXPECT_TRUE(block->MeltingStarted());
    EXPECT_NEAR(block->Height(), 0.4f, 1e-5f);
    ASSERT_EQ(melted.size(), 1u);
    EXPECT_EQ(melted[0].first, block);
    EXPECT_FLOAT_EQ(melted[0].second, 0.4f);
}

TEST_F(TowerBlockTest, WinFreezesMeltingAndLoadHidesTheBlock) {
    Build();
    Floor(0);
    TowerBlock* block = MakeBlock({0, 0.5f, 0});
    block->UpdateMeltingSettings(4.0f, 0.2f);
    block->Object().SetActive(true);
    scene->RunFor(1.5f);  // grown on the floor: melting has begun
    ASSERT_TRUE(block->MeltingStarted());

    Enter(AppState::WIN);
    const float frozen = block->Height();
    scene->RunFor(1.0f);
    EXPECT_NEAR(block->Height(), frozen, 1e-6f);
    EXPECT_GT(frozen, 0.2f);

    Enter(AppState::LOAD);
    EXPECT_FALSE(block->Object().ActiveSelf());
    EXPECT_EQ(block->Body()->Velocity(), Vector3::Zero());
    Frame();
    EXPECT_LT(block->Height(), frozen);  // its shrink runs on while it is hidden
    scene->RunFor(0.05f);
    EXPECT_EQ(block->GetTransform().LocalScale(), Vector3::Zero());
}

// Blocks come round from a ring of thousands: a block used and put away must keep nothing its
// use made (a material, the bookkeeping of ended tweens, subscriptions), or a long session
// grows until it has used every block of the ring.
TEST_F(TowerBlockTest, ABlockPutAwayKeepsNothingOfItsUse) {
    Build();
    busSub.Reset();  // the recorded messages would grow with every use
    constexpr int kBlocks = 200;
    std::vector<TowerBlock*> warmUp, measured;
    for (int i = 0; i < kBlocks; ++i) {
        warmUp.push_back(MakeBlock({i * 3.0f, 50, 0}));
        measured.push_back(MakeBlock({i * 3.0f, 50, 20}));
    }
    const auto useAndPutAway = [&](const std::vector<TowerBlock*>& blocks) {
        StartMatch();
        for (TowerBlock* block : blocks)
            block->Object().SetActive(true);
        scene->RunFor(1.2f);  // grown, and falling
        Enter(AppState::LOAD);
        scene->RunFor(0.2f);
        for (TowerBlock* block : blocks)
            ASSERT_FALSE(block->Object().ActiveSelf());
    };
    useAndPutAway(warmUp);  // what all blocks share grows to this many once
    const long before = static_cast<long>(mallinfo2().uordblks);
    useAndPutAway(measured);
    const long kept = static_cast<long>(mallinfo2().uordblks) - before;
    if (before == 0)
        GTEST_SKIP() << "this allocator gives no heap figures";
    // Each block kept 128 bytes before; about 26 stay now, in the engine's own records.
    EXPECT_LT(kept, kBlocks * 64) << kept << " bytes kept by " << kBlocks << " blocks";
}

}  // namespace
}  // namespace tuvelo
