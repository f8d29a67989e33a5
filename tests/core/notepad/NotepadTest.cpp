/*
 * Exercises a Notepad, an ordered list of text notes in which chosen IDs are also written to a
 * settings store. Enable fills the list from stored values or constants; after that Add and
 * AddIntMessage change the note in memory, broadcast it if asked, and write it to the store if its
 * ID is a saved one, in that order. The tests watch all three places at once: the notes, the
 * static Broadcast event and a store that counts its flushes. The last test repeats the round trip
 * with a real database on disk.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// The memory store, also counting how often it was asked to write to disk.
class FlushCountingStore final : public SettingsStore {
public:
    std::string GetString(std::string_view key, std::string_view d = "") const override {
        return _memory.GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view value) override {
        _memory.SetString(key, value);
    }
    int GetInt(std::string_view key, int d = 0) const override { return _memory.GetInt(key, d); }
    void SetInt(std::string_view key, int value) override { _memory.SetInt(key, value); }
    bool HasKey(std::string_view key) const override { return _memory.HasKey(key); }
    void DeleteKey(std::string_view key) override { _memory.DeleteKey(key); }
    void DeleteAll() override { _memory.DeleteAll(); }
    // Values have already reached the memory store through SetString, so this only records that a
    // flush was requested. A test can therefore check the value and the flush separately.
    void Save() override { ++saves; }
    bool IsPersistent() const override { return false; }

    int saves = 0;

private:
    MemorySettingsStore _memory;
};

// Four saved IDs give four notes at indexes 0 to 3 after Enable. That is why the first newly added
// note is expected at index 4.
class NotepadTest : public testing::Test {
protected:
    NotepadTest()
        : notepad("main", {"level", "coins", "hearts", "sound state"}, constants, &store) {
        Statics::ResetAll();
        notepad.Enable();
    }
    ~NotepadTest() override { Statics::ResetAll(); }

    // Members are built in the order of declaration, and the constructor of notepad uses both
    // constants and store, so these two must stay above it. "sound state" deliberately has no
    // constant, and the order differs from that of the saved IDs.
    std::vector<Notepad::Constants> constants{{"level", "0"}, {"hearts", "5"}, {"coins", "10"}};
    FlushCountingStore store;
    Notepad notepad;
};

// The sum is clamped, not refused: 4 + 3 = 7 becomes 5, and 2 - 9 = -7 becomes 0.
TEST_F(NotepadTest, HeartsStayWithinZeroToFive) {
    struct Case {
        int hearts, added, expected;
    };
    for (const Case& c : {Case{4, 3, 5}, Case{0, -1, 0}, Case{5, 0, 5}, Case{2, -9, 0}}) {
        notepad.Add("hearts", std::to_string(c.hearts), false);
        notepad.AddIntMessage("hearts", c.added, false);
        EXPECT_EQ(notepad.GetMessage("hearts", ""), std::to_string(c.expected))
            << c.hearts << " + " << c.added;
        // The store must hold the clamped number too, otherwise the next Enable would bring back a
        // value out of range.
        EXPECT_EQ(store.GetString("hearts"), std::to_string(c.expected));
    }
    notepad.Add("stars", "4", false);
    notepad.AddIntMessage("stars", 3, false);
    EXPECT_EQ(notepad.GetMessageInt("stars", 0), 7) << "only hearts are capped";
}

// A missing note starts from 0, so adding 3 appends "3" at the end. Text that is no number also
// counts as 0, which makes "abc" plus 2 into "2".
TEST_F(NotepadTest, AddIntMessageCountsAMissingNoteAsZeroAndAppendsIt) {
    notepad.AddIntMessage("level star", 3, false);
    ASSERT_EQ(notepad.Count(), 5);
    EXPECT_EQ(notepad.Item(4), Note("level star", "3"));
    notepad.Add("level star", "abc", false);
    notepad.AddIntMessage("level star", 2, false);
    EXPECT_EQ(notepad.GetMessage("level star", ""), "2");
}

// Signed overflow is undefined in C++, so the sum has to stop at the limits of int: the maximum
// plus 10 stays the maximum, the minimum minus 10 stays the minimum.
TEST_F(NotepadTest, AddIntMessageNeverWrapsRound) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    notepad.Add(Note("coins", max), false);
    notepad.AddIntMessage("coins", 10, false);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), max);
    notepad.Add(Note("coins", min), false);
    notepad.AddIntMessage("coins", -10, false);
    EXPECT_EQ(notepad.GetMessageInt("coins", 0), min);
}

// Surrounding spaces, a sign and leading zeros are accepted, and "0012" is decimal 12, not octal.
// A number too large for int gives 0 here and is not cut to the maximum, unlike a sum in
// AddIntMessage.
TEST_F(NotepadTest, GetMessageIntReadsOnlyDecimalIntegers) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {{"12", 12}, {" -7 ", -7}, {"+3", 3},          {"abc", 0},  {"", 0},
                          {"1.5", 0}, {"1,000", 0}, {"99999999999", 0}, {"0012", 12}};
    for (const Case& c : cases) {
        notepad.Add("value", c.text, false);
        EXPECT_EQ(notepad.GetMessageInt("value", -1), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(notepad.GetMessageInt("value", 99), c.expected) << "the default changes nothing";
    }
    // The default is not used for a missing note either: -1 is passed and 0 comes back. Callers
    // cannot use it to detect absence.
    EXPECT_EQ(notepad.GetMessageInt("never written", -1), 0);
    EXPECT_FALSE(notepad.IsCountBiggerThanZero("never written"));
    EXPECT_TRUE(notepad.IsCountBiggerThanZero("hearts"));
}

// An empty list does not survive the round trip. It is stored as "" and read back as one empty
// string, the same result as for a missing note, so a list size of 1 does not prove that there is
// an item.
TEST_F(NotepadTest, ListsJoinAndSplitAtTheBar) {
    notepad.AddList("pieces", {"a", "b"}, false);
    EXPECT_EQ(notepad.GetMessage("pieces", ""), "a|b");
    EXPECT_EQ(notepad.GetList("pieces"), (std::vector<std::string>{"a", "b"}));
    notepad.AddList("pieces", {}, false);
    EXPECT_EQ(notepad.GetMessage("pieces", "x"), "");
    EXPECT_EQ(notepad.GetList("pieces"), (std::vector<std::string>{""}));
    EXPECT_EQ(notepad.GetList("missing"), (std::vector<std::string>{""}));
    // Four items come back from three bars. The empty one and "x" become 0 but keep their
    // positions, so indexes into the list stay valid.
    notepad.Add("numbers", "3||x|-2", false);
    EXPECT_EQ(notepad.GetIntList("numbers", 0), (std::vector<int>{3, 0, 0, -2}));
}

// Replacing "a" leaves it at index 4, before "b". Code that goes through the notes by index relies
// on an update not moving them.
TEST_F(NotepadTest, AddReplacesInPlace) {
    notepad.Add("a", "1", false);
    notepad.Add("b", "2", false);
    notepad.Add("a", "3", false);
    ASSERT_EQ(notepad.Count(), 6);
    EXPECT_EQ(notepad.Item(4), Note("a", "3"));
    EXPECT_EQ(notepad.Item(5), Note("b", "2"));
    notepad.Add(Note("b", "4"));  // the asset list's own add keeps IDs unique too
    EXPECT_EQ(notepad.Count(), 6);
    EXPECT_EQ(notepad.GetMessage("b", ""), "4");
}

// The flush count rises by one for each write to a saved ID and stays at 1 for "level score".
// Broadcasting that note with true does not make it saved.
TEST_F(NotepadTest, SavedIDsAreWrittenUnderTheRawIDAndFlushedAtOnce) {
    notepad.Add("coins", "25", false);
    EXPECT_EQ(store.GetString("coins"), "25");
    EXPECT_EQ(store.saves, 1);
    notepad.Add("level score", "40", true);
    EXPECT_FALSE(store.HasKey("level score")) << "not a saved ID";
    EXPECT_EQ(store.saves, 1);
    notepad.SetZero("coins");
    EXPECT_EQ(store.GetString("coins"), "0");
    EXPECT_EQ(store.saves, 2);
}

// A subscriber already sees the new value in the notepad but the old one in the store. Traced: 10
// + 5 gives 15 with "10" still stored, and the next 5 is added silently, so the store ends at 20
// while only one coins event was heard.
TEST_F(NotepadTest, BroadcastComesBeforeTheStoreWrite) {
    notepad.Add("coins", "10", false);
    std::vector<std::string> seen;
    // The callback writes to seen by reference. As sub is declared after it, sub is destroyed
    // first.
    Subscription sub = Notepad::Broadcast.Subscribe([&](const Note& note) {
        seen.push_back(note.Title() + "=" + note.Message() +
                       " pad:" + notepad.GetMessage(note.Title(), "?") +
                       " store:" + store.GetString(note.Title(), "?"));
    });
    notepad.AddIntMessage("coins", 5, true);
    notepad.AddIntMessage("coins", 5, false);
    notepad.Add("level score", "7", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"coins=15 pad:15 store:10",
                                              "level score=7 pad:7 store:?"}));
    EXPECT_EQ(store.GetString("coins"), "20");
}

// The static call reaches subscribers only. Even for "coins", a saved ID of the enabled notepad,
// neither the note nor the store changes.
TEST_F(NotepadTest, StaticBroadcastStoresNothing) {
    std::vector<Note> heard;
    Subscription sub =
        Notepad::Broadcast.Subscribe([&](const Note& note) { heard.push_back(note); });
    Notepad::BroadcastMessage("pick up effect", "play confetti");
    Notepad::BroadcastMessage(Note("coins", "999"));
    EXPECT_EQ(heard,
              (std::vector<Note>{Note("pick up effect", "play confetti"), Note("coins", "999")}));
    EXPECT_FALSE(notepad.ContainID("pick up effect"));
    EXPECT_EQ(notepad.GetMessage("coins", ""), "10");
    // The key is still absent although Enable has run, so loading a constant does not write it to
    // the store.
    EXPECT_FALSE(store.HasKey("coins"));
    sub.Reset();
    Notepad::BroadcastMessage("nobody", "listens");  // no subscriber: nothing happens
}

// The rebuilt list follows the order of the saved IDs, not that of the constants, where hearts
// stands before coins. Notes added under other IDs are dropped.
TEST_F(NotepadTest, EnableRebuildsExactlyTheSavedIDs) {
    store.SetString("coins", "42");
    store.SetString("level", "");  // an empty stored text falls back to the constant
    notepad.Add("level score", "9", false);
    notepad.Enable();
    std::vector<Note> expected{Note("level", "0"), Note("coins", "42"), Note("hearts", "5"),
                               Note("sound state", "")};
    EXPECT_EQ(notepad.Items(), expected) << "no constant and nothing stored gives \"\"";
    EXPECT_FALSE(notepad.ContainID("level score"));
    EXPECT_EQ(notepad.Pointer(), 0);
}

// The return value is the same in both modes; development mode only adds the log lines.
TEST_F(NotepadTest, MissingNotesAndRemovalsLogOnlyInDevelopment) {
    LogCapture log;
    EXPECT_EQ(notepad.GetMessage("ghost", "fallback"), "fallback");
    notepad.Remove("ghost");
    EXPECT_TRUE(log.Lines().empty());

    Log::SetDevMode(true);
    EXPECT_EQ(notepad.GetMessage("ghost", "fallback"), "fallback");
    notepad.Remove("ghost");
    Log::SetDevMode(false);
    EXPECT_TRUE(log.Contains("[Tuvelo] In 'main' ID: 'ghost' Couldn't Found!"));
    EXPECT_TRUE(log.Contains("[Tuvelo] Unable to Find ghost!"));
}

// Remove works on memory alone and DeleteMessages on the store alone. To return to the defaults,
// Enable must follow DeleteMessages: until then coins stays "31", afterwards it is the constant
// "10".
TEST_F(NotepadTest, RemoveAndDeleteMessagesLeaveTheOtherSideAlone) {
    notepad.Add("coins", "30", false);
    notepad.Remove("coins");
    EXPECT_FALSE(notepad.ContainID("coins"));
    EXPECT_EQ(store.GetString("coins"), "30") << "Remove keeps the stored value";

    notepad.Add("coins", "31", false);
    notepad.Add("hearts", "2", false);
    notepad.DeleteMessages();
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("hearts"));
    EXPECT_EQ(notepad.GetMessage("coins", ""), "31") << "the notes in memory stay";
    notepad.Enable();
    EXPECT_EQ(notepad.GetMessage("coins", ""), "10");
}

// The store key is the bare ID without the notepad's name, so both notepads read the same entry.
// The other one keeps its old note until its own Enable runs again.
TEST_F(NotepadTest, OneIDSavedByTwoNotepadsSharesOneValue) {
    Notepad other("other", {"coins"}, {}, &store);
    other.Enable();
    notepad.Add("coins", "77", false);
    other.Enable();
    EXPECT_EQ(other.GetMessage("coins", ""), "77");
}

// The inner block closes the first notepad and its store before the folder is opened again, so the
// second part can only get its values from disk.
TEST(NotepadFile, SavedNotesOutliveTheProcess) {
    TempFolder folder;
    {
        auto store = SqliteSettingsStore::Open(folder.Path());
        ASSERT_TRUE(store);
        // coins has no constant and starts as "", which counts as 0, so adding 120 gives 120.
        // hearts starts from its constant: 5 - 2 = 3.
        Notepad notepad("main", {"coins", "hearts"}, {{"hearts", "5"}}, store.get());
        notepad.Enable();
        notepad.AddIntMessage("coins", 120, false);
        notepad.AddIntMessage("hearts", -2, false);
    }
    auto store = SqliteSettingsStore::Open(folder.Path());
    ASSERT_TRUE(store);
    // The constant 5 is passed again on purpose: reading "3" shows that the stored value won.
    Notepad notepad("main", {"coins", "hearts"}, {{"hearts", "5"}}, store.get());
    notepad.Enable();
    EXPECT_EQ(notepad.GetMessage("coins", ""), "120");
    EXPECT_EQ(notepad.GetMessage("hearts", ""), "3");
}

}  // namespace
}  // namespace tuvelo
