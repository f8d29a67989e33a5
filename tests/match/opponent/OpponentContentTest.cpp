#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/opponent/OpponentContent.h"

namespace tuvelo {
namespace {

std::string ErrorOf(const nlohmann::json& document) {
    return ReadOpponentContent(ContentFile::Parse("opponent.json", document.dump())).Error();
}

TEST(OpponentContentTest, TheShippedOpponentLoadsWithinTheIndexedLengths) {
    const std::optional<OpponentContent> content = LoadOpponentContent();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->holderID, "ai holder");
    EXPECT_EQ(content->scoreID, "ai score");
    EXPECT_GE(content->wordNumberRange.Min(), 3.0f);
    EXPECT_LE(content->wordNumberRange.Max(), 8.0f);
    EXPECT_EQ(content->playKeyCode, Key::P);
    EXPECT_EQ(content->delayFrameCount, 30);
}

struct BrokenCase {
    const char* name;
    void (*breakIt)(nlohmann::json&);
    const char* error;
};

const BrokenCase kBroken[] = {
    {"LengthWithoutIndex",
     [](nlohmann::json& j) {
         j["wordNumberRange"] = {4, 9};
     },
     "opponent.json: /wordNumberRange: expected word lengths that have a word index (none "
     "for 9)"},
    {"TwoTileWords",
     [](nlohmann::json& j) {
         j["wordNumberRange"] = {2, 4};
     },
     "opponent.json: /wordNumberRange/0: expected a number from 3 to 100, found 2"},
    {"Backwards",
     [](nlohmann::json& j) {
         j["timePeriodRange"] = {5, 1};
     },
     "opponent.json: /timePeriodRange: expected [min, max] with min <= max"},
    {"NegativeWait",
     [](nlohmann::json& j) {
         j["findWordRange"] = {-1, 1};
     },
     "opponent.json: /findWordRange/0: expected a number from 0 to 3600, found -1"},
    {"UnknownKey", [](nlohmann::json& j) { j["speed"] = 2; },
     "opponent.json: unexpected member \"speed\" (expected \"id\", \"scoreID\", "
     "\"holderID\", \"wordNumberRange\", \"timePeriodRange\", \"findWordRange\", "
     "\"playKeyCode\" or \"agent\")"},
    {"UnknownKeyName", [](nlohmann::json& j) { j["playKeyCode"] = "Banana"; },
     "opponent.json: /playKeyCode: expected a key name such as \"P\" or \"Space\""},
    {"NoAgentDelay", [](nlohmann::json& j) { j["agent"]["delayFrameCount"] = 0; },
     "opponent.json: /agent/delayFrameCount: expected an integer from 1 to 1048576, found 0"},
};

class OpponentContentBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(OpponentContentBrokenTest, IsRefusedNamingWhereAndWhat) {
    nlohmann::json document = ContentFile::Load("opponent.json").Document();
    GetParam().breakIt(document);
    EXPECT_EQ(ErrorOf(document), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpponentContentBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tuvelo
