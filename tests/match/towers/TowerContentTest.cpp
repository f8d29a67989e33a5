/*
 * Checks that the shipped tower content loads and that damaged versions of it are refused with an
 * exact message. Each broken case edits a fresh copy of the shipped JSON, which is turned back
 * into text and read through the same parser and reader. The expected error names the file, the
 * JSON path and the rule that was broken, so rewording a message or renaming a key means changing
 * the table here as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/towers/TowerContent.h"
#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

nlohmann::json Shipped() {
    return ContentFile::Load("towers.json").Document();
}

// Dumps the edited document and parses it again, so the reader gets it in the form it would have
// as a file. Meant for documents that are refused, since it goes straight to the error.
std::string ErrorOf(const nlohmann::json& document) {
    return ReadTowerContent(ContentFile::Parse("towers.json", document.dump())).Error();
}

// The names hold pictures as folder and name, which the reader does not look up; this is where a
// missing sprite shows.
TEST(TowerContentTest, TheShippedTowersLoadWithEveryNamePictureThere) {
    const std::optional<TowerContent> content = LoadTowerContent();
    ASSERT_TRUE(content.has_value());
    ASSERT_EQ(content->towers.size(), 2u);
    EXPECT_EQ(content->towers[0].id, "Personal Player");
    EXPECT_GE(content->towers[0].colors.size(), 2u);
    EXPECT_GE(content->labels.names.size(), 4u);
    SpriteRegistry sprites;
    for (const TowerLabelName& name : content->labels.names) {
        EXPECT_NE(sprites.Find(name.pictureFolder, name.pictureName), nullptr) << name.id;
    }
}

// The edit is a plain function pointer, so the table's lambdas must not capture anything.
struct BrokenCase {
    const char* name;
    void (*breakIt)(nlohmann::json&);
    const char* error;
};

// Each entry makes one edit to an otherwise valid document, so the error can be traced to that
// edit. Several entries rely on the shipped layout: the human's tower comes first and is the one
// with the colour table and with calculateTowerHeight set, so changing it alone breaks the rule.
const BrokenCase kBroken[] = {
    {"OneColour", [](nlohmann::json& j) { j["towers"][0]["colors"] = {"#ffffffff"}; },
     "towers.json: /towers/0/colors: expected an array of 2 to 64 items, found 1"},
    {"ThreeNamesAndYou",
     [](nlohmann::json& j) {
         // Four names are listed, but "you" does not count towards the minimum, which leaves
         // three. The opponent's label draws four different names in a run and skips "you", so
         // three could not fill a run.
         j["labels"]["names"] = {{{"id", "you"}, {"picture", "Tiles/Letters/y"}},
                                 {{"id", "A"}, {"picture", "Tiles/Letters/a"}},
                                 {{"id", "B"}, {"picture", "Tiles/Letters/b"}},
                                 {{"id", "C"}, {"picture", "Tiles/Letters/c"}}};
     },
     "towers.json: /labels/names: expected at least 4 names other than \"you\""},
    {"RepeatedName",
     [](nlohmann::json& j) { j["labels"]["names"][1]["id"] = j["labels"]["names"][0]["id"]; },
     "towers.json: /labels/names/1/id: expected a name not listed before"},
    {"PictureWithoutFolder", [](nlohmann::json& j) { j["labels"]["names"][0]["picture"] = "n"; },
     "towers.json: /labels/names/0/picture: expected a picture as \"folder/name\""},
    {"RepeatedTower", [](nlohmann::json& j) { j["towers"][1]["id"] = "Personal Player"; },
     "towers.json: /towers/1/id: expected a tower ID not used before"},
    {"NoHumanTower", [](nlohmann::json& j) { j["towers"][0]["id"] = "Someone"; },
     "towers.json: /towers: expected a tower with the ID \"Personal Player\""},
    {"NoColourTable", [](nlohmann::json& j) { j["towers"][0].erase("colors"); },
     "towers.json: /towers: expected a tower with a colour table"},
    {"NoHeights", [](nlohmann::json& j) { j["towers"][0]["calculateTowerHeight"] = false; },
     "towers.json: /towers: expected a tower with calculateTowerHeight set"},
    {"BackwardsRange",
     [](nlohmann::json& j) {
         // The braces make a JSON array [10, 0] here, as the two values are not a key and a value.
         j["towerCamera"]["yMoveRange"] = {10, 0};
     },
     "towers.json: /towerCamera/yMoveRange: expected [min, max] with min <= max"},
    {"UnknownKey", [](nlohmann::json& j) { j["boardCamera"]["strenght"] = 1; },
     "towers.json: /boardCamera: unexpected member \"strenght\" (expected \"duration\", "
     "\"strength\" or \"vibrato\")"},
    {"FlatBlock",
     [](nlohmann::json& j) {
         // A single zero among the three sizes is enough for a refusal.
         j["block"]["size"] = {1, 0, 1};
     },
     "towers.json: /block/size: expected three sizes above 0"},
};

class TowerContentBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(TowerContentBrokenTest, IsRefusedNamingWhereAndWhat) {
    nlohmann::json document = Shipped();
    GetParam().breakIt(document);
    EXPECT_EQ(ErrorOf(document), GetParam().error);
}

// The last argument names the tests after the entries, so each entry name must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TowerContentBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

// The capture has to exist before the load, or the line would be missed. The count of one guards
// against the loader and its caller both reporting the failure.
TEST(TowerContentTest, ARefusedFileIsLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(LoadTowerContent("no-such-towers.json").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] no-such-towers.json"));
}

}  // namespace
}  // namespace tuvelo
