/*
 * Reads typed values from parsed JSON through JsonReader cursors and checks the values and the
 * error messages. Member and Index each return a new cursor one step deeper, and the cursors from
 * one root share the document and one error. A failed read therefore returns a plain default and
 * the caller goes on, then asks the root once at the end. The message holds the file name, the
 * path as a JSON Pointer and what was expected there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/JsonReader.h"

namespace tuvelo {
namespace {

// The parse call throws on malformed text, so callers must pass valid JSON; the errors tested here
// are about content, not syntax.
JsonReader ReaderOf(std::string_view text) {
    return JsonReader("levels.json", nlohmann::json::parse(text));
}

TEST(JsonReaderTest, ReadsTypedValuesAlongPaths) {
    JsonReader root = ReaderOf(R"({
        "levels": [{"name": "Zoo", "time": 90, "speed": 1.5, "hard": true,
                    "spawn": [1, 2.5, -3], "tint": [1, 0.5, 0], "glow": "#ff000080",
                    "words": ["cat", "dog"], "sizes": {"3": [], "4": []}}]
    })");
    JsonReader level = root.Member("levels").Index(0);
    EXPECT_EQ(level.Path(), "/levels/0");
    EXPECT_EQ(level.Member("name").String(), "Zoo");
    EXPECT_EQ(level.Member("time").Int(1, 600), 90);
    EXPECT_FLOAT_EQ(level.Member("speed").Float(0, 10), 1.5f);
    EXPECT_TRUE(level.Member("hard").Bool());
    EXPECT_EQ(level.Member("spawn").Vector3(), Vector3(1, 2.5f, -3));
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(level.Member("tint").Color(), Color(1, 0.5f, 0, 1));
    Color glow = level.Member("glow").Color();
    EXPECT_FLOAT_EQ(glow.r, 1);
    EXPECT_FLOAT_EQ(glow.g, 0);
    // The last two hex digits are alpha: 80 in hex is 128, out of 255.
    EXPECT_FLOAT_EQ(glow.a, 128.0f / 255.0f);
    EXPECT_EQ(level.Member("words").Strings(10), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(level.Member("sizes").MemberNames(10), (std::vector<std::string>{"3", "4"}));
    // Array checks the item count against the limits, upper one included, and returns it for use
    // in a loop.
    EXPECT_EQ(level.Member("words").Array(1, 2), 2u);
    EXPECT_TRUE(level.Has("hard"));
    EXPECT_FALSE(level.Has("soft"));
    // Has may be asked of a value that is not an object. It answers false and records no error,
    // which the check of the root below relies on.
    EXPECT_FALSE(level.Member("name").Has("x"));
    EXPECT_TRUE(root.IsValid()) << root.Error();
    EXPECT_EQ(root.Error(), "");
}

// One failing read: what names the test, json is the document, read makes the call from the root,
// and error is the full message expected.
struct BrokenCase {
    const char* what;
    const char* json;
    // Takes a const reader, since a read can record its error without changing the cursor itself.
    std::function<void(const JsonReader&)> read;
    const char* error;
};

class JsonReaderErrorTest : public testing::TestWithParam<BrokenCase> {};

// The read goes through cursors made inside the case, yet the error is looked up on the root, so
// this also proves that they share it.
TEST_P(JsonReaderErrorTest, NamesFilePathAndExpectation) {
    const BrokenCase& c = GetParam();
    JsonReader root = ReaderOf(c.json);
    c.read(root);
    EXPECT_FALSE(root.IsValid());
    EXPECT_EQ(root.Error(), c.error);
}

// Index(3) needs 4 items, so the message asks for "at least 4". Limits are named only when the
// caller gives them: Int() refuses 4294967296, one past the largest unsigned 32-bit value, without
// a range. 18446744073709551615 turned into a signed 64-bit integer would be -1 and wrongly pass
// the range -1 to 1. A value of the wrong type, such as 2.0 for an integer, is refused with no
// "found" part. In paths "/" is written "~1" and "~" is written "~0", so "a/b" becomes "a~1b".
const BrokenCase kBrokenCases[] = {
    {"NumberForString", R"({"levels":[{"words":["a","b",7]}]})",
     [](const JsonReader& r) { r.Member("levels").Index(0).Member("words").Index(2).String(); },
     "levels.json: /levels/0/words/2: expected a string"},
    {"StringsStopAtTheBadOne", R"({"words":["a",null]})",
     [](const JsonReader& r) { EXPECT_TRUE(r.Member("words").Strings(5).empty()); },
     "levels.json: /words/1: expected a string"},
    {"MissingMember", R"({"levels":[{}]})",
     [](const JsonReader& r) { r.Member("levels").Index(0).Member("name").String(); },
     "levels.json: /levels/0: expected a member \"name\""},
    {"MemberOfArray", R"([1])", [](const JsonReader& r) { r.Member("levels"); },
     "levels.json: expected an object"},
    {"IndexPastTheEnd", R"({"a":[1]})", [](const JsonReader& r) { r.Member("a").Index(3).Int(); },
     "levels.json: /a: expected an array of at least 4 items"},
    {"IndexOfObject", R"({"a":{}})", [](const JsonReader& r) { r.Member("a").Index(0); },
     "levels.json: /a: expected an array"},
    {"TooManyItems", R"({"a":[1,2,3]})", [](const JsonReader& r) { r.Member("a").Array(2); },
     "levels.json: /a: expected an array of at most 2 items, found 3"},
    {"TooFewItems", R"({"a":[1]})", [](const JsonReader& r) { r.Member("a").Array(2, 5); },
     "levels.json: /a: expected an array of 2 to 5 items, found 1"},
    {"ArrayNotThere", R"({"a":"x"})", [](const JsonReader& r) { r.Member("a").Array(4, 4); },
     "levels.json: /a: expected an array of 4 items"},
    {"TooManyMembers", R"({"a":{"x":1,"y":2}})",
     [](const JsonReader& r) { r.Member("a").MemberNames(1); },
     "levels.json: /a: expected an object of at most 1 members, found 2"},
    {"IntAboveRange", R"({"t":601})", [](const JsonReader& r) { r.Member("t").Int(1, 600); },
     "levels.json: /t: expected an integer from 1 to 600, found 601"},
    {"IntBelowRange", R"({"t":-5})", [](const JsonReader& r) { r.Member("t").Int(0, 9); },
     "levels.json: /t: expected an integer from 0 to 9, found -5"},
    {"IntPastInt32", R"({"t":4294967296})", [](const JsonReader& r) { r.Member("t").Int(); },
     "levels.json: /t: expected an integer, found 4294967296"},
    {"IntHugeUnsigned", R"({"t":18446744073709551615})",
     [](const JsonReader& r) { r.Member("t").Int(-1, 1); },
     "levels.json: /t: expected an integer from -1 to 1, found 18446744073709551615"},
    {"IntFromFraction", R"({"t":2.0})", [](const JsonReader& r) { r.Member("t").Int(0, 9); },
     "levels.json: /t: expected an integer from 0 to 9"},
    {"FloatFromString", R"({"f":"1"})", [](const JsonReader& r) { r.Member("f").Float(); },
     "levels.json: /f: expected a number"},
    {"FloatOutOfRange", R"({"f":1.5})", [](const JsonReader& r) { r.Member("f").Float(0, 1); },
     "levels.json: /f: expected a number from 0 to 1, found 1.5"},
    {"FloatPastFloat", R"({"f":1e300})", [](const JsonReader& r) { r.Member("f").Float(); },
     "levels.json: /f: expected a number, found 1e+300"},
    {"BoolFromNumber", R"({"b":1})", [](const JsonReader& r) { r.Member("b").Bool(); },
     "levels.json: /b: expected true or false"},
    {"VectorOfTwo", R"({"v":[1,2]})", [](const JsonReader& r) { r.Member("v").Vector3(); },
     "levels.json: /v: expected an array of 3 numbers"},
    {"VectorWithString", R"({"v":[1,"2",3]})", [](const JsonReader& r) { r.Member("v").Vector3(); },
     "levels.json: /v: expected an array of 3 numbers"},
    {"ColorChannelAboveOne", R"({"c":[1,2,0]})", [](const JsonReader& r) { r.Member("c").Color(); },
     "levels.json: /c: expected a colour: 3 or 4 numbers from 0 to 1, or \"#rrggbb\" or "
     "\"#rrggbbaa\""},
    {"ColorBadHex", R"({"c":"#12345g"})", [](const JsonReader& r) { r.Member("c").Color(); },
     "levels.json: /c: expected a colour: 3 or 4 numbers from 0 to 1, or \"#rrggbb\" or "
     "\"#rrggbbaa\""},
    {"ColorShortHex", R"({"c":"#fff"})", [](const JsonReader& r) { r.Member("c").Color(); },
     "levels.json: /c: expected a colour: 3 or 4 numbers from 0 to 1, or \"#rrggbb\" or "
     "\"#rrggbbaa\""},
    {"PointerEscapesNames", R"({"a/b":{"c~d":1}})",
     [](const JsonReader& r) { r.Member("a/b").Member("c~d").String(); },
     "levels.json: /a~1b/c~0d: expected a string"},
    {"OwnCheckAtPath", R"({"ids":[1,1]})",
     [](const JsonReader& r) { r.Member("ids").Index(1).Fail("expected an ID not used before"); },
     "levels.json: /ids/1: expected an ID not used before"},
    {"FirstErrorKept", R"({"a":1,"b":2})",
     [](const JsonReader& r) {
         // All three reads fail, each for a different reason, but only this first one may be
         // reported, as later errors often just follow from it.
         r.Member("a").String();
         r.Member("b").Bool();
         r.Member("c").Int();
     },
     "levels.json: /a: expected a string"},
    {"NoSecondErrorBelowAMissingMember", R"({})",
     [](const JsonReader& r) {
         JsonReader missing = r.Member("levels");
         // Each step below a missing member must still be callable and end in the default, without
         // replacing the first error.
         EXPECT_EQ(missing.Index(4).Member("x").Int(), 0);
         // A count of 0 instead of the 9 asked for means a loop over the items does not run.
         EXPECT_EQ(missing.Array(9), 0u);
     },
     "levels.json: expected a member \"levels\""},
};

// GoogleTest allows only letters, digits and underscores in these names and needs them unique, so
// a new row must follow that in its what field.
INSTANTIATE_TEST_SUITE_P(Cases, JsonReaderErrorTest, testing::ValuesIn(kBrokenCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST(JsonReaderTest, FailedReadsAnswerZeroValues) {
    JsonReader root = ReaderOf(R"({"x":null})");
    JsonReader x = root.Member("x");
    EXPECT_EQ(x.String(), "");
    EXPECT_EQ(x.Int(), 0);
    EXPECT_EQ(x.Float(), 0);
    EXPECT_FALSE(x.Bool());
    EXPECT_EQ(x.Vector3(), Vector3());
    // The default colour is white, not zero like the other types.
    EXPECT_EQ(x.Color(), Color::White());
    // Every read above fails on the null value, and the message from the String call, made first,
    // stays.
    EXPECT_EQ(root.Error(), "levels.json: /x: expected a string");
}

TEST(JsonReaderTest, CursorsKeepTheDocumentAlive) {
    // The root reader is a temporary and is gone after this statement, so the cursor must hold a
    // share of the document, not a bare reference into it.
    JsonReader words =
        JsonReader("words.json", nlohmann::json::parse(R"({"w":["sun"]})")).Member("w");
    EXPECT_EQ(words.Index(0).String(), "sun");
    EXPECT_TRUE(words.IsValid());
}

}  // namespace
}  // namespace tuvelo
