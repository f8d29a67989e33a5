/*
 * Checks the reading of the physics settings: layer names and numbers, pairs of layers that do not
 * collide, and gravity. One test loads the shipped file and applies it to the world, one feeds
 * broken texts to the reader and compares the logged error, and one leaves out the optional
 * members. Reading only yields a settings value or nothing; the first test calls Apply before it
 * looks at the layer names and the world.
 */
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsSettings.h"

namespace tuvelo::test {
namespace {

using PhysicsSettingsTest = PhysicsTest;

TEST_F(PhysicsSettingsTest, TheShippedFileNamesTheLayersAndKeepsTowersApartFromTiles) {
    auto settings = PhysicsSettings::Load();
    ASSERT_TRUE(settings.has_value());
    // Has to come before the checks below, which read the global layer names and the world's
    // matrix rather than the settings value.
    settings->Apply(*world);
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
        {"Tile", 8},    {"Ignore Tiles", 9},  {"Tower", 10},         {"Box", 11}};
    for (auto [name, number] : layers)
        EXPECT_EQ(Layers::NameToLayer(name), number) << name;

    const int tile = 8, ignoreTiles = 9, tower = 10, box = 11;
    const CollisionMatrix& m = world->Matrix();
    EXPECT_TRUE(m.Collides(tile, tile));
    EXPECT_TRUE(m.Collides(tile, box));
    EXPECT_TRUE(m.Collides(ignoreTiles, tile)) << "a tile shot back lands on the heap";
    EXPECT_TRUE(m.Collides(ignoreTiles, box));
    EXPECT_TRUE(m.Collides(tower, tower));
    EXPECT_FALSE(m.Collides(tile, tower));
    EXPECT_FALSE(m.Collides(tower, ignoreTiles));
    EXPECT_EQ(world->Gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(PhysicsSettingsTest, ABrokenFileIsRefusedWithWhereAndWhatWasExpected) {
    // A valid member without its outer braces, so that a case can append one faulty member and be
    // refused for that alone.
    const std::string good = R"("layers": {"Default": 0, "Tile": 8, "Box": 11})";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"layers\": {", "physics.json: line 1, column 13: syntax error"},
        {"[]", "physics.json: expected an object"},
        {"{}", "physics.json: expected a member \"layers\""},
        {"{" + good + R"(, "gravty": [0, -1, 0]})",
         "physics.json: unexpected member \"gravty\" (expected \"layers\", \"doNotCollide\" or "
         "\"gravity\")"},
        {R"({"layers": {"Tile": 32}})",
         "physics.json: /layers/Tile: expected an integer from 0 to 31, found 32"},
        {R"({"layers": {"Tile": 8, "Box": 8}})",
         "physics.json: /layers/Tile: expected a layer number not used before (\"Box\" has 8)"},
        {R"({"layers": {"UI": 7}})",
         "physics.json: /layers/UI: expected 5, the number of the built-in \"UI\" layer"},
        {R"({"layers": {"": 3}})",
         "physics.json: /layers/: expected a layer name that is not empty"},
        {"{" + good + R"(, "doNotCollide": [["Tile", "Towr"]]})",
         "physics.json: /doNotCollide/0/1: expected the name of a layer listed under /layers, "
         "found \"Towr\""},
        {"{" + good + R"(, "doNotCollide": [["Tile", "Box", "Default"]]})",
         "physics.json: /doNotCollide/0: expected an array of 2 items, found 3"},
        {"{" + good + R"(, "doNotCollide": [["Tile", 8]]})",
         "physics.json: /doNotCollide/0/1: expected a string"},
        {"{" + good + R"(, "gravity": [0, -9.81]})",
         "physics.json: /gravity: expected an array of 3 numbers"},
    };
    // Each error gives the place as a path: /doNotCollide/0/1 is the second name of the first
    // pair. A syntax error gives line and column instead; the first text is 12 characters long, so
    // the fault is at column 13, just past its end. Where Tile and Box share 8, Tile is blamed
    // although it is written first, so Box was taken before it.
    for (const Case& c : cases) {
        LogCapture log;
        auto settings = PhysicsSettings::Read(ContentFile::Parse("physics.json", c.text));
        EXPECT_FALSE(settings.has_value()) << c.text;
        // One broken file gives exactly one log line. The assertion also guards the access to the
        // first line below.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Lines()[0].starts_with(std::string(Log::kErrorPrefix) + c.error))
            << log.Lines()[0];
    }
    // Several of the refused texts list Tile with a valid number, so a name found here would mean
    // that a failed read had left something behind.
    EXPECT_EQ(Layers::NameToLayer("Tile"), -1) << "a refused file names no layer";
}

TEST_F(PhysicsSettingsTest, PairsAndGravityAreOptional) {
    auto settings = PhysicsSettings::Read(
        ContentFile::Parse("physics.json", R"({"layers": {"Default": 0, "Ghost": 3}})"));
    ASSERT_TRUE(settings.has_value());
    // Without doNotCollide the matrix equals a default constructed one, and without gravity the
    // usual 9.81 downwards applies.
    EXPECT_EQ(settings->matrix, CollisionMatrix());
    EXPECT_EQ(settings->gravity, Vector3(0, -9.81f, 0));
}

}  // namespace
}  // namespace tuvelo::test
