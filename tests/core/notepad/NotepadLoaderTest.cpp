/*
 * Runs the notepad loader from JSON text to finished NotepadAssets and checks both outcomes: the
 * shipped data with its defaults, and broken data with its exact error. ReadNotepads works on an
 * already parsed ContentFile and hands its error back in a Result, while LoadNotepads takes a file
 * name, logs the failure itself and returns an empty optional. Both are given the same in-memory
 * settings store, whose values take precedence over the constants in the JSON. Static state is
 * reset around each test, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "core/notepad/NotepadLoader.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo {
namespace {

class NotepadLoaderTest : public testing::Test {
protected:
    // Resetting on entry as well as on exit keeps a test independent of static state that tests
    // outside this fixture may have left.
    NotepadLoaderTest() { Statics::ResetAll(); }
    ~NotepadLoaderTest() override { Statics::ResetAll(); }

    // The given name becomes the prefix of the error texts, which is why the expected messages
    // below start with "notepads.json" although no file is read.
    Result<NotepadAssets> Read(std::string_view text) {
        return ReadNotepads(ContentFile::Parse("notepads.json", text), &store);
    }

    MemorySettingsStore store;
};

// The "?" fallback tells a missing note from one that holds "0". The comparison is by exact text,
// so "True" for the sound and "true" for the tutorial are not interchangeable.
TEST_F(NotepadLoaderTest, ShippedNotepadsHoldTheGameDefaults) {
    std::optional<NotepadAssets> assets = LoadNotepads(&store);
    ASSERT_TRUE(assets);
    Notepad* main = assets->FindNotepad("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetMessage("level", "?"), "0");
    EXPECT_EQ(main->GetMessage("hearts", "?"), "5");
    EXPECT_EQ(main->GetMessage("coins", "?"), "0");
    EXPECT_EQ(main->GetMessage("stars", "?"), "0");
    EXPECT_EQ(main->GetMessage("sound state", "?"), "True");
    EXPECT_EQ(main->GetMessage("vibration state", "?"), "True");
    EXPECT_EQ(main->GetMessage("run tutorial", "?"), "true");
    Notepad* tower = assets->FindNotepad("tower");
    ASSERT_NE(tower, nullptr);
    // A missing note would read as 0 and fail here, while any positive count passes, so the number
    // can be tuned without touching this test.
    EXPECT_GT(tower->GetMessageInt("Initialize Brick Count", 0), 0);
    NotepadContainer* chest = assets->FindContainer("chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetFirstInt("level"), 0);
}

// Only "coins" has a stored value. "hearts" has none and still shows its constant 5, so the choice
// between store and constant is made for each ID separately.
TEST_F(NotepadLoaderTest, StoredValuesWinOverConstants) {
    store.SetString("coins", "340");
    std::optional<NotepadAssets> assets = LoadNotepads(&store);
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->FindNotepad("main")->GetMessage("coins", ""), "340");
    EXPECT_EQ(assets->FindNotepad("main")->GetMessage("hearts", ""), "5");
}

// Errors name the place as a path with indexes counted from 0. For savedIDs ["x", "x"] the path
// ends in /1, because the first "x" is valid by itself and the second one breaks the rule.
TEST_F(NotepadLoaderTest, BrokenDataIsRefusedNamingWhereAndWhat) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Apart from the fault under test, the entries are kept valid, so the expected message cannot
    // be hidden by an earlier one. A new rule in the reader needs its own entry here.
    const Case cases[] = {
        {R"({"notepads": []})", "notepads.json: /notepads: expected an array of 1 to 64 items"},
        {R"({"notepads": [{"id": "", "savedIDs": [], "constants": []}]})",
         "notepads.json: /notepads/0/id: expected a non-empty string"},
        {R"({"notepads": [{"id": "a", "savedIDs": ["x", "x"], "constants": []}]})",
         "notepads.json: /notepads/0/savedIDs/1: expected an ID not saved twice in this notepad"},
        {R"({"notepads": [{"id": "a", "savedIDs": ["hearts"],
             "constants": [{"key": "hearts", "value": "7"}]}]})",
         "notepads.json: /notepads/0/constants/0/value: expected a whole number from 0 to 5 for "
         "\"hearts\""},
        {R"({"notepads": [{"id": "a", "savedIDs": ["coins"],
             "constants": [{"key": "coins", "value": "1,000"}]}]})",
         "notepads.json: /notepads/0/constants/0/value: expected a decimal whole number without "
         "grouping for \"coins\""},
        {R"({"notepads": [{"id": "a", "savedIDs": ["sound state"],
             "constants": [{"key": "sound state", "value": "yes"}]}]})",
         "notepads.json: /notepads/0/constants/0/value: expected \"True\" or \"False\" for \"sound "
         "state\""},
        {R"({"notepads": [{"id": "a", "savedIDs": ["level"],
             "constants": [{"key": "coins", "value": "1"}]}]})",
         "notepads.json: /notepads/0/constants/0/key: expected one of this notepad's savedIDs (a "
         "constant is the default of a saved ID)"},
        {R"({"notepads": [{"id": "a", "savedIDs": ["level"],
             "constants": [{"key": "level", "value": "1"}, {"key": "level", "value": "2"}]}]})",
         "notepads.json: /notepads/0/constants/1/key: expected a key without a constant before it"},
        {R"({"notepads": [{"id": "a", "savedIDs": [], "constants": []},
                          {"id": "a", "savedIDs": [], "constants": []}]})",
         "notepads.json: /notepads/1/id: expected a notepad id not used before"},
        {R"({"notepads": [{"id": "a", "savedIDs": [], "constant": []}]})",
         "notepads.json: /notepads/0: unexpected member \"constant\""},
        {R"({"notepads": [{"id": "a", "savedIDs": [], "constants": []}],
             "containers": [{"id": "c", "notepads": ["b"]}]})",
         "notepads.json: /containers/0/notepads/0: expected the id of a notepad of this file"},
        {R"({"notepads": [{"id": "a", "savedIDs": [], "constants": []}],
             "containers": [{"id": "c", "notepads": ["a", "a"]}]})",
         "notepads.json: /containers/0/notepads/1: expected a notepad not listed twice in this "
         "container"},
        {R"({"notepads": [{"id": "a", "savedIDs": [7], "constants": []}]})",
         "notepads.json: /notepads/0/savedIDs/0: expected a string"},
        {"{\"notepads\": [", "notepads.json: line 1"},
    };
    // Comparing only the start lets the last case fix the line of a JSON syntax error without
    // depending on the parser's wording after it.
    for (const Case& c : cases) {
        Result<NotepadAssets> load = Read(c.text);
        EXPECT_FALSE(load.IsValid()) << c.text;
        EXPECT_TRUE(load.Error().starts_with(c.error))
            << load.Error() << "\n  expected: " << c.error;
    }
}

// Notepad "a" is valid and comes before the broken "b", so this also covers a reader that has
// already accepted part of the file when it meets the error.
TEST_F(NotepadLoaderTest, RefusedFileTouchesNothingStoredAndLogsOnce) {
    store.SetString("coins", "500");
    LogCapture log;
    Result<NotepadAssets> load = Read(R"({"notepads": [
        {"id": "a", "savedIDs": ["coins"], "constants": []},
        {"id": "b", "savedIDs": ["hearts"], "constants": [{"key": "hearts", "value": "-1"}]}]})");
    EXPECT_FALSE(load.IsValid());
    EXPECT_EQ(store.GetString("coins"), "500");
    EXPECT_FALSE(store.HasKey("hearts"));
    EXPECT_TRUE(log.Lines().empty()) << "ReadNotepads leaves the logging to its caller";

    // The same capture is still running and was empty until now, so the single counted line comes
    // from this call.
    EXPECT_FALSE(LoadNotepads(&store, "no-such-notepads.json"));
    EXPECT_EQ(log.Count("[Tuvelo -- ERROR] no-such-notepads.json: cannot be read"), 1u);
}

}  // namespace
}  // namespace tuvelo
