/*
 * Follows effects from the text of a content file to objects in the scene. ReadEffects turns text
 * into settings or one error message, and BuildEffects turns settings into a registered Effect
 * with a pool of inactive bursts. The first two tests cover the shipped content and broken input,
 * and the last one builds from settings made in code, so it does not depend on the file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/Effect.h"
#include "effects/EffectBurst.h"
#include "effects/EffectContent.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

// Each ID must match exactly, including spaces and capitals, because effects are looked up by this
// text. Further IDs in the file are allowed.
TEST(EffectContentTest, ShippedFileHoldsEveryEffectTheGamePlays) {
    const auto load = LoadEffects();
    ASSERT_TRUE(load.has_value());
    std::set<std::string> ids;
    for (const EffectSettings& e : *load)
        ids.insert(e.id);
    for (const char* id :
         {"On Block Appear", "On Choose", "Tile - OnChooseInHolder", "Back To List", "On Remove",
          "Add Score", "Get High Score Effect", "Get Higher Score Effect"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
}

TEST(EffectContentTest, BrokenFilesNameTheKeyAndWhatWasExpected) {
    // A valid entry that the cases wrap in different ways, so that only the wrapping is wrong.
    // Used twice, it breaks nothing but the rule that IDs are unique.
    const std::string good =
        R"({"id": "x", "pool": 2, "pieces": 3, "color": "#ffffff", "pieceSize": 0.1,
            "spread": 0.5, "lifetime": 0.3})";
    struct Case {
        std::string text;
        std::string error;
    };
    // Each text breaks one rule, and the error must contain the given fragment. Entries are
    // counted from 0, so the repeated ID is reported at /effects/1/id. In the area case min y is 5
    // and max y is 1, and the error names max as the wrong member.
    const Case cases[] = {
        {R"({"effects": []})", "effects.json: /effects: expected"},
        {R"({"effect": [)" + good + "]}", "unexpected member \"effect\""},
        {R"({"effects": [)" + good + "," + good + "]}", "/effects/1/id: expected an ID not used"},
        {R"({"effects": [{"id": "", "pool": 1, "pieces": 1, "color": "#fff000",
             "pieceSize": 1, "spread": 1, "lifetime": 1}]})",
         "/effects/0/id: expected a non-empty effect ID"},
        {R"({"effects": [{"id": "x", "pool": 0, "pieces": 1, "color": "#fff000",
             "pieceSize": 1, "spread": 1, "lifetime": 1}]})",
         "/effects/0/pool: expected"},
        {R"({"effects": [{"id": "x", "pool": 1, "pieces": 1, "color": "red",
             "pieceSize": 1, "spread": 1, "lifetime": 1}]})",
         "/effects/0/color: expected"},
        {R"({"effects": [{"id": "x", "pool": 1, "pieces": 1, "color": "#ff0000",
             "pieceSize": 1, "spread": 1}]})",
         "/effects/0: expected"},
        {R"({"effects": [{"id": "x", "pool": 1, "pieces": 1, "color": "#ff0000",
             "pieceSize": 1, "spread": 1, "lifetime": 1,
             "area": {"min": [0, 5, 0], "max": [1, 1, 1]}}]})",
         "/effects/0/area/max: expected every coordinate"},
        {R"({"effects": [{"id": "x", "pool": 1, "pieces": 1, "color": "#ff0000",
             "pieceSize": 1, "spread": 1, "lifetime": 1, "colour": 2}]})",
         "/effects/0: unexpected member \"colour\""},
        {"{\"effects\": [", "effects.json: line"},
    };
    for (const Case& c : cases) {
        // Adds the text of the case to a failure message, as the assertions below do not say which
        // row they belong to.
        SCOPED_TRACE(c.text);
        const auto load = ReadEffects(ContentFile::Parse("effects.json", c.text));
        EXPECT_FALSE(load.IsValid());
        EXPECT_NE(load.Error().find(c.error), std::string::npos) << load.Error();
    }
}

class BuildEffectsTest : public test::SceneTest {};

TEST_F(BuildEffectsTest, EachEffectGetsItsPoolOfInactiveBurstsInItsArea) {
    EffectSettings sparkle;
    sparkle.id = "Get High Score Effect";
    sparkle.pool = 4;
    sparkle.pieces = 3;
    sparkle.color = {1, 0.8f, 0, 1};
    sparkle.areaMin = Vector3{-1, 5, 0};
    sparkle.areaMax = Vector3{1, 6, 0};
    {
        // The build ends with this inner block, before the effect is looked up and its pool is
        // read.
        Scene::Build build(*scene);
        BuildEffects(*scene, {sparkle});
    }
    Effect* effect = Effect::Get("Get High Score Effect");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->PoolQueue().size(), 4u);
    for (GameObject* burst : effect->PoolQueue()) {
        // Bursts wait inactive, since activating one is what plays it.
        EXPECT_FALSE(burst->ActiveSelf());
        EXPECT_NE(burst->GetComponent<EffectBurst>(), nullptr);
        ASSERT_EQ(burst->ChildCount(), 3u);
        auto* renderer = burst->Child(0)->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->SharedMaterial()->GetColor(), sparkle.color);
        const Vector3 p = burst->GetTransform().Position();
        // The position is random within the area, so the test checks bounds and no exact point.
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.x, 1);
        EXPECT_GE(p.y, 5);
        EXPECT_LE(p.y, 6);
    }
    Effect::Play("Get High Score Effect", false);
    // Playing moves the used object to the end of the queue, so back() is the burst that has just
    // started.
    EXPECT_TRUE(effect->PoolQueue().back()->ActiveSelf());
    // The extra 0.05 seconds carry the run past the last frame of the burst, which then
    // deactivates itself.
    scene->RunFor(sparkle.lifetime + 0.05f);
    EXPECT_FALSE(effect->PoolQueue().back()->ActiveSelf());
}

}  // namespace
}  // namespace tuvelo
