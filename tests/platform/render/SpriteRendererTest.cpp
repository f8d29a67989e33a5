/*
 * Checks that a sprite renderer takes its sorting layer by name, that layers keep their project
 * order, and that world bounds follow from the sprite's pixels, pivot and the object's transform.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

using SpriteRendererTest = SceneTest;

TEST_F(SpriteRendererTest, SortingLayerIsSetByNameAndUnknownNamesAreRefused) {
    auto* r = scene->CreateObject("piece")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->SortingLayerName(), "Default");
    EXPECT_TRUE(r->SetSortingLayerName("Ultra Top"));
    EXPECT_EQ(r->SortingLayerId(), 2);

    LogCapture log;
    // The failed call must leave the layer set above untouched.
    EXPECT_FALSE(r->SetSortingLayerName("Topp"));
    EXPECT_TRUE(
        log.Contains("no sorting layer named 'Topp' (sprite renderer on 'piece'); it "
                     "stays on 'Ultra Top'"));
    EXPECT_EQ(r->SortingLayerName(), "Ultra Top");
}

TEST(SortingLayersTest, LayersDrawInTheirProjectOrder) {
    EXPECT_EQ(SortingLayers::Count(), 3);
    EXPECT_LT(SortingLayers::NameToId("Default"), SortingLayers::NameToId("Top"));
    EXPECT_LT(SortingLayers::NameToId("Top"), SortingLayers::NameToId("Ultra Top"));
    // Names are matched by exact case, and an unknown one gives -1, which is no valid id.
    EXPECT_EQ(SortingLayers::NameToId("top"), -1);
    EXPECT_EQ(SortingLayers::IdToName(1), "Top");
    // With three layers the ids are 0 to 2, so 3 is the first past the end and gives an empty
    // name.
    EXPECT_EQ(SortingLayers::IdToName(3), "");
}

TEST_F(SpriteRendererTest, WorldBoundsComeFromPixelsPerUnitAndPivot) {
    auto apple =
        std::make_shared<Sprite>(Sprite{"apple", 200, 100, 100, "emoji/apple.png", {0, 0}});
    // Pixels divided by pixels per unit: 200 / 100 = 2 wide and 100 / 100 = 1 high.
    EXPECT_EQ(apple->WorldSize(), (Vector2{2, 1}));
    GameObject* o = scene->CreateObject("tile");
    auto* r = o->AddComponent<SpriteRenderer>();
    // Asking for the name is allowed before a sprite is set.
    EXPECT_EQ(r->SpriteName(), "");
    r->sprite = apple;
    EXPECT_EQ(r->SpriteName(), "apple");
    o->GetTransform().SetPosition({10, 0, 0});
    o->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Half scale makes the sprite 1 by 0.5. With the pivot at its corner it reaches from x = 10 to
    // 11; a centred pivot would give 9.5 to 10.5.
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.Min().x, 10, 1e-5f);  // pivot at the bottom-left corner
    EXPECT_NEAR(b.Max().x, 11, 1e-5f);
    EXPECT_NEAR(b.Max().y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.size.z, 0, 1e-5f);
}

}  // namespace
}  // namespace tuvelo::test
