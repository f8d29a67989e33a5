#include <gtest/gtest.h>

#include <string>

#include "match/field/MatchSettings.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// The layers of physics.json are defined, as the scene assembly does before reading match.json.
class MatchSettingsTest : public test::SceneTest {
protected:
    MatchSettingsTest() {
        auto* physics = scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        if (auto settings = PhysicsSettings::Load())
            settings->Apply(*physics);
        shipped = ContentFile::Load("match.json").Document();
    }
    /// The shipped file with one value replaced (or removed, for a null value).
    Result<MatchSettings> With(const std::string& pointer, const nlohmann::json& value) {
        nlohmann::json changed = shipped;
        const nlohmann::json::json_pointer at(pointer);
        if (value.is_null()) {
            changed[at.parent_pointer()].erase(at.back());
        } else {
            changed[at] = value;
        }
        return ReadMatchSettings(ContentFile::Parse("match.json", changed.dump()));
    }

    nlohmann::json shipped;
};

TEST_F(MatchSettingsTest, TheShippedFileHasBothHoldersAndEveryPart) {
    const auto settings = LoadMatchSettings();
    ASSERT_TRUE(settings);
    ASSERT_NE(settings->FindHolder("player holder"), nullptr);
    ASSERT_NE(settings->FindHolder("ai holder"), nullptr);
    EXPECT_EQ(settings->FindHolder("nobody"), nullptr);
    EXPECT_EQ(settings->camera.tag, "MainCamera");
    EXPECT_EQ(settings->touch.layers, std::vector<std::string>{"Tile"});
    EXPECT_EQ(settings->box.layer, "Box");
    // The longest shipped word (8 tiles) fits into a holder.
    EXPECT_GE(settings->FindHolder("player holder")->capacity, 8);
}

TEST_F(MatchSettingsTest, BadValuesAreRefusedNamingWhereAndWhat) {
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    } cases[] = {
        {"/camera/colour", "#ffffff",
         "match.json: /camera: unexpected member \"colour\" (expected"},
        {"/touch/layers", {"Tiles"}, "match.json: /touch/layers/0: expected the name of a defined"},
        {"/box/layer", "Floor", "match.json: /box/layer: expected the name of a defined"},
        {"/holders/0/capacity", 0, "match.json: /holders/0/capacity: expected"},
        {"/holders/1/lineCapacity", 0, "match.json: /holders/1/lineCapacity: expected"},
        {"/holders/1/id", "computer holder", "match.json: /holders/1/id: expected \"ai holder\""},
        {"/generator/max", {0, 0, 0}, "match.json: /generator/max: expected a corner at or beyond"},
        {"/tile/size", {1, 0, 1}, "match.json: /tile/size: expected three sizes above 0"},
        {"/camera/farClipPlane", 0.2, "match.json: /camera/farClipPlane: expected a far plane"},
        {"/tile/mass", nullptr, "match.json: /tile: expected a member \"mass\""},
        {"/spare", 1, "match.json: unexpected member \"spare\""},
    };
    for (const auto& c : cases) {
        const auto load = With(c.pointer, c.value);
        EXPECT_FALSE(load.IsValid()) << c.pointer;
        EXPECT_TRUE(load.Error().starts_with(c.error)) << c.pointer << "\n  gave: " << load.Error();
    }
}

TEST_F(MatchSettingsTest, NotesStartingWithAnUnderscorePass) {
    EXPECT_TRUE(With("/box/_note", "a reminder").IsValid());
}

}  // namespace
}  // namespace tuvelo
