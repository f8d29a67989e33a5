/*
 * Checks a container that reads and writes notes across several notepads. Reads search the
 * notepads in the order they were added, and calls may name the notepads they are meant for. The
 * fixture gives "stars" to main and items but not to tower, so the tests can tell a notepad that
 * holds an ID from one that does not. The three share one settings store, declared above them so
 * that it outlives them.
 */
#include <gtest/gtest.h>

#include "core/notepad/NotepadContainer.h"
#include "platform/Statics.h"
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo {
namespace {

class NotepadContainerTest : public testing::Test {
protected:
    NotepadContainerTest() {
        // Shared static state is reset before and after each test, so nothing from one test
        // reaches the next.
        Statics::ResetAll();
        for (Notepad* pad : {&main, &items, &tower})
            pad->Enable();
        main.Add("stars", "1200", false);
        items.Add("stars", "7", false);
        container.Add(&main);
        container.Add(&items);
        container.Add(&tower);
    }
    ~NotepadContainerTest() override { Statics::ResetAll(); }

    MemorySettingsStore store;
    Notepad main{"main", {"level", "coins"}, {{"level", "4"}, {"coins", "30"}}, &store};
    Notepad items{"items", {"light count"}, {{"light count", "2"}}, &store};
    Notepad tower{"tower", {}, {}, &store};
    NotepadContainer container{"chest"};
};

TEST_F(NotepadContainerTest, GetFirstIntPicksTheFirstHolderOrTheNamedNotepad) {
    EXPECT_EQ(container.GetFirstInt("stars"), 1200);
    EXPECT_EQ(container.GetFirstInt("stars", "items"), 7);
    EXPECT_EQ(container.GetFirstInt("stars", "tower"), 0) << "named: read even without the note";
    // Without a named notepad there is no holder to read, so the answer is -1. That differs from
    // the 0 above, where tower exists but lacks the note.
    EXPECT_EQ(container.GetFirstInt("nobody holds this"), -1);
    EXPECT_EQ(container.GetFirstInt("stars", "no such notepad"), -1);
}

TEST_F(NotepadContainerTest, MessagesComeFromEveryHolderInOrder) {
    EXPECT_EQ(container.GetMessages("stars"), (std::vector<std::string>{"1200", "7"}));
    EXPECT_EQ(container.GetListAndMessage("stars"),
              (std::map<std::string, std::string>{{"main", "1200"}, {"items", "7"}}));
    EXPECT_TRUE(container.GetMessages("ghost").empty());
}

TEST_F(NotepadContainerTest, AddIntReachesHoldersOnlyAndFiltersByName) {
    // No names are given, so both holders are changed: 1200 + 100 and 7 + 100. tower does not hold
    // the ID and gets no new note.
    container.AddInt("stars", 100, std::nullopt, false);
    EXPECT_EQ(main.GetMessageInt("stars", 0), 1300);
    EXPECT_EQ(items.GetMessageInt("stars", 0), 107);
    EXPECT_FALSE(tower.ContainID("stars"));

    // With names, AddInt needs both conditions: the notepad is listed and already holds the ID.
    // main holds it but is not listed, so it stays at 1300.
    container.AddInt("stars", 1, std::vector<std::string>{"items", "tower"}, false);
    EXPECT_EQ(main.GetMessageInt("stars", 0), 1300);
    EXPECT_EQ(items.GetMessageInt("stars", 0), 108);
    EXPECT_FALSE(tower.ContainID("stars")) << "a named notepad without the ID is skipped";
}

TEST_F(NotepadContainerTest, AddWithNamesWritesEvenWhereTheIDIsNew) {
    container.Add("level", "9", std::nullopt, false);
    EXPECT_EQ(main.GetMessage("level", ""), "9");
    EXPECT_FALSE(items.ContainID("level"));

    // Unlike AddInt, Add creates the note in a named notepad that lacks it. The call without names
    // above changed main alone, since it was the holder.
    container.Add("level", "10", std::vector<std::string>{"tower"}, false);
    EXPECT_EQ(tower.GetMessage("level", ""), "10");
    EXPECT_EQ(main.GetMessage("level", ""), "9");
}

TEST_F(NotepadContainerTest, RemoveAllContentsDataClearsEveryStoredValue) {
    main.Add("coins", "55", false);
    items.Add("light count", "3", false);
    // Clears the values in the store but not the notes in memory, so main still answers "55"
    // afterwards.
    container.RemoveAllContentsData();
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("light count"));
    EXPECT_EQ(main.GetMessage("coins", ""), "55");
}

}  // namespace
}  // namespace tuvelo
