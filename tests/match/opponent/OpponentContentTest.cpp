/*
 * Checks how opponent.json becomes OpponentContent and how its level bands turn into the ranges of
 * one level. The first tests read the shipped file and feed its default ranges and bands to
 * RangesFor, while one test uses bands of its own so that the sums are known. The broken cases
 * take the shipped document, spoil one value and compare the whole error text. They share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/opponent/OpponentContent.h"

namespace tuvelo {
namespace {

// Writes the document out as text and parses it again, so an edited case passes through the same
// reader as a file. The name given here is the prefix of each expected message. Call it only with
// a document that should fail, since it asks the result for its error.
std::string ErrorOf(const nlohmann::json& document) {
    return ReadOpponentContent(ContentFile::Parse("opponent.json", document.dump())).Error();
}

TEST(OpponentContentTest, TheShippedOpponentLoadsWithinTheIndexedLengths) {
    const std::optional<OpponentContent> content = LoadOpponentContent();
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->holderID, "ai holder");
    EXPECT_EQ(content->scoreID, "ai score");
    // The lengths must stay within those that have a word index. The broken cases below show that
    // 9 has none.
    EXPECT_GE(content->wordNumberRange.Min(), 3.0f);
    EXPECT_LE(content->wordNumberRange.Max(), 8.0f);
    EXPECT_EQ(content->playKeyCode, Key::P);
    EXPECT_EQ(content->delayFrameCount, 30);
}

TEST(OpponentContentTest, BandsRampEachBoundWithTheLevelAndHoldPastTheLast) {
    const OpponentRanges defaults{Range(3, 6), Range(2, 4), Range(0.3f, 0.8f)};
    const std::vector<OpponentBand> bands{
        {10, {Range(3, 4), Range(10, 14), Range(1, 2)}},
        {20, {Range(5, 8), Range(2, 4), Range(0, 1)}},
    };
    struct Case {
        int level;
        float wordMin, wordMax, thinkMin, thinkMax, pickMin;
    };
    // Below the first band the defaults hold unchanged, so level 9 does not yet lean towards level
    // 10. Level 15 is halfway between the bands at 10 and 20: words 3 to 5 give 4 and 4 to 8 give
    // 6, thought 10 to 2 gives 6 and 14 to 4 gives 9, and the pick minimum 1 to 0 gives 0.5. Level
    // 90 keeps the values of the band at 20.
    for (const Case& c :
         {Case{0, 3, 6, 2, 4, 0.3f}, Case{9, 3, 6, 2, 4, 0.3f}, Case{10, 3, 4, 10, 14, 1},
          Case{15, 4, 6, 6, 9, 0.5f}, Case{20, 5, 8, 2, 4, 0}, Case{90, 5, 8, 2, 4, 0}}) {
        const OpponentRanges r = OpponentContent::RangesFor(defaults, bands, c.level);
        EXPECT_FLOAT_EQ(r.wordNumberRange.min, c.wordMin) << c.level;
        EXPECT_FLOAT_EQ(r.wordNumberRange.max, c.wordMax) << c.level;
        EXPECT_FLOAT_EQ(r.timePeriodRange.min, c.thinkMin) << c.level;
        EXPECT_FLOAT_EQ(r.timePeriodRange.max, c.thinkMax) << c.level;
        EXPECT_FLOAT_EQ(r.findWordRange.min, c.pickMin) << c.level;
    }
}

TEST(OpponentContentTest, TheShippedRampGivesANewcomerTimeAndGrowsFaster) {
    const std::optional<OpponentContent> content = LoadOpponentContent();
    ASSERT_TRUE(content.has_value());
    ASSERT_GE(content->bands.size(), 2u);
    const OpponentRanges first =
        OpponentContent::RangesFor(content->DefaultRanges(), content->bands, 1);
    const OpponentRanges last =
        OpponentContent::RangesFor(content->DefaultRanges(), content->bands, 109);
    // The longest wait late in the ramp must be below the shortest wait at level 1, so the two
    // ranges may not even touch.
    EXPECT_LT(last.timePeriodRange.max, first.timePeriodRange.min) << "the rival gets quicker";
    EXPECT_GT(last.wordNumberRange.max, first.wordNumberRange.max) << "and finds longer words";
}

TEST(OpponentContentTest, TheShippedRivalNeverEasesFromOneLevelToTheNext) {
    // A band edited on its own can undercut the one before it: a level that plays easier than
    // the last breaks the ramp a player climbs.
    const std::optional<OpponentContent> content = LoadOpponentContent();
    ASSERT_TRUE(content.has_value());
    // Level 0 is the starting point, and each level is then compared with the one before. Equal
    // values pass, so plateaus before the first band and after the last are fine. Waits may only
    // shrink and word lengths only grow, at both ends of each range.
    OpponentRanges before = OpponentContent::RangesFor(content->DefaultRanges(), content->bands, 0);
    for (int level = 1; level <= 200; ++level) {
        const OpponentRanges now =
            OpponentContent::RangesFor(content->DefaultRanges(), content->bands, level);
        EXPECT_LE(now.timePeriodRange.min, before.timePeriodRange.min) << "level " << level;
        EXPECT_LE(now.timePeriodRange.max, before.timePeriodRange.max) << "level " << level;
        EXPECT_LE(now.findWordRange.min, before.findWordRange.min) << "level " << level;
        EXPECT_LE(now.findWordRange.max, before.findWordRange.max) << "level " << level;
        EXPECT_GE(now.wordNumberRange.min, before.wordNumberRange.min) << "level " << level;
        EXPECT_GE(now.wordNumberRange.max, before.wordNumberRange.max) << "level " << level;
        before = now;
    }
}

// One way to spoil the document. A plain function pointer is enough because the lambdas below
// capture nothing, and the error is compared in full, so a reworded message has to be changed here
// too.
struct BrokenCase {
    const char* name;
    void (*breakIt)(nlohmann::json&);
    const char* error;
};

const BrokenCase kBroken[] = {
    {"LengthWithoutIndex",
     [](nlohmann::json& j) {
         // Both numbers pass the check of single values, which allows 3 to 100, so it is the
         // missing index for length 9 that is reported.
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
         // Each number is acceptable alone; the pair is refused because 5 is above 1.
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
     "\"bands\", \"playKeyCode\" or \"agent\")"},
    {"UnknownKeyName", [](nlohmann::json& j) { j["playKeyCode"] = "Banana"; },
     "opponent.json: /playKeyCode: expected a key name such as \"P\" or \"Space\""},
    {"BandsOutOfOrder",
     [](nlohmann::json& j) {
         // Two bands at the same level are refused as well as falling ones: fromLevel has to rise
         // strictly from band to band.
         j["bands"] = nlohmann::json::parse(R"([
            {"fromLevel": 5, "wordNumberRange": [3, 4], "timePeriodRange": [1, 2],
             "findWordRange": [1, 2]},
            {"fromLevel": 5, "wordNumberRange": [3, 4], "timePeriodRange": [1, 2],
             "findWordRange": [1, 2]}])");
     },
     "opponent.json: /bands/1/fromLevel: expected a level above the band before's"},
    {"BandLengthWithoutIndex",
     [](nlohmann::json& j) {
         // The message names 9 although the range ends at 12, because 9 is the first length in it
         // without an index.
         j["bands"][0]["wordNumberRange"] = {3, 12};
     },
     "opponent.json: /bands/0/wordNumberRange: expected word lengths that have a word index "
     "(none for 9)"},
    {"NoAgentDelay", [](nlohmann::json& j) { j["agent"]["delayFrameCount"] = 0; },
     "opponent.json: /agent/delayFrameCount: expected an integer from 1 to 1048576, found 0"},
};

class OpponentContentBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(OpponentContentBrokenTest, IsRefusedNamingWhereAndWhat) {
    // A fresh copy of the shipped document is loaded for each case, so edits do not add up. The
    // file must have at least one band and an agent member for the edits above to change just one
    // value.
    nlohmann::json document = ContentFile::Load("opponent.json").Document();
    GetParam().breakIt(document);
    EXPECT_EQ(ErrorOf(document), GetParam().error);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OpponentContentBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tuvelo
