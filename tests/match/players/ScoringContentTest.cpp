/*
 * Checks the scoring settings from both sides: the shipped file must load with colours that can be
 * told apart, and a spoilt copy must be refused with an error that says where the trouble is. The
 * spoilt copies are made in memory from the shipped document, so each differs from a good file in
 * a single place.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/players/ScoringContent.h"

namespace tuvelo {
namespace {

TEST(ScoringContentTest, ShippedFileLoadsWithDistinctColours) {
    const auto load = LoadScoring();
    ASSERT_TRUE(load.has_value());
    const ScoringSettings::Looks& looks = load->looks;
    // Each reaction of a tile must be visible against its rest colour.
    EXPECT_NE(looks.selectColor, looks.deselectColor);
    EXPECT_NE(looks.opponentSelectColor, looks.deselectColor);
    EXPECT_NE(looks.blinkColor, looks.deselectColor);
    EXPECT_GT(load->motion.chooseDuration, 0.2f);  // "Placing In Holder" is d - 0.2
}

TEST(ScoringContentTest, BrokenValuesNameTheKeyAndWhatWasExpected) {
    const ContentFile good = ContentFile::Load("scoring.json");
    ASSERT_TRUE(good.IsValid());
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace
        nlohmann::json value;
        // The start of the message after "scoring.json: "; it is searched for, not compared whole,
        // so the wording after it is free.
        std::string error;
    };
    // Raising delayRange/min to 5 is reported under max, because the rule that ties the two is
    // checked on max.
    const Case cases[] = {
        {"/motion/chooseEase", "Bouncy", "/motion/chooseEase: expected the name of an easing"},
        {"/motion/chooseDuration", 0, "/motion/chooseDuration: expected"},
        {"/motion/delayRange/max", -1, "/motion/delayRange/max: expected"},
        {"/motion/delayRange/min", 5, "/motion/delayRange/max: expected a number not below"},
        {"/looks/selectColor", "yellow", "/looks/selectColor: expected"},
        {"/looks/fillWithRandomSprite", "yes", "/looks/fillWithRandomSprite: expected"},
        {"/hint/helpDelay", "6", "/hint/helpDelay: expected"},
        {"/executive/allowedNoActiveDuration", 0, "/executive/allowedNoActiveDuration: expected"},
        {"/score/duration", -2, "/score/duration: expected"},
        {"/score/durtion", 2, "/score: unexpected member \"durtion\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json doc = good.Document();
        // A pointer to a key that does not exist adds it, which is how "durtion" becomes an
        // unexpected member beside the real key.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const auto load = ReadScoring(ContentFile::Parse("scoring.json", doc.dump()));
        EXPECT_FALSE(load.IsValid());
        EXPECT_NE(load.Error().find("scoring.json: " + c.error), std::string::npos) << load.Error();
    }
    // A key that is absent has no value to point at, so the error names the enclosing object,
    // /motion.
    nlohmann::json missing = good.Document();
    missing["motion"].erase("shiftEase");
    const auto load = ReadScoring(ContentFile::Parse("scoring.json", missing.dump()));
    EXPECT_NE(load.Error().find("scoring.json: /motion: expected"), std::string::npos)
        << load.Error();
}

}  // namespace
}  // namespace tuvelo
