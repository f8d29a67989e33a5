/*
 * Checks how a chest is filled: the level picks one of the contents, a count is drawn for each of
 * its items, and the result is both returned for display and added to the notepad. The later tests
 * cover empty contents, the shipped chest file, and the messages for broken ones. Counts use
 * ranges with an exclusive maximum, which lets the tests fix the drawn numbers.
 */
#include <gtest/gtest.h>

#include "core/notepad/NotepadContainer.h"
#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/EconomyFixture.h"
#include "progression/chests/ChestContent.h"

namespace tuvelo::test {
namespace {

class ChestContentTest : public EconomyTest {
protected:
    // The container gets a pointer to the base class's notepad, which outlives it because derived
    // members are destroyed first.
    ChestContentTest() { container.Add(&notepad); }
    /// Three contents of one item each, fixed counts 1, 2 and 3.
    static ChestsContent ThreeContents() {
        ChestsContent c;
        // The maximum is exclusive, so a range from n to n + 1 can only give n.
        for (int n = 1; n <= 3; ++n)
            c.contents.Add(ChestContent{{ItemCount{"coins", n, n + 1}}});
        c.itemSprites.Add(ItemSprite{"coins", std::make_shared<Sprite>()});
        c.notAddCount = {"coins", "stars"};
        return c;
    }
    NotepadContainer container;
};

TEST_F(ChestContentTest, TheLevelChoosesTheContentEveryFiveLevelsAndWrapsNonNegative) {
    const std::vector<std::pair<int, int>> cases{{0, 0},  {4, 0},  {5, 1},  {9, 1},
                                                 {10, 2}, {14, 2}, {15, 0}, {19, 0},
                                                 {-1, 0}, {-7, 2}, {-15, 0}};
    // The level is divided by 5, dropping the fraction, and then wrapped into 0 to 2. Level 15
    // gives 3 and wraps to 0. Level -7 gives -1 and wraps to 2, while -1 gives 0.
    for (const auto& [level, index] : cases)
        EXPECT_EQ(ChestContentIndex(level, 3), index) << level;
    // With no contents there is no valid index, which -1 reports.
    EXPECT_EQ(ChestContentIndex(7, 0), -1);
}

TEST_F(ChestContentTest, OneDrawIsShownAndAddedWithTheChestsMultiplier) {
    const ChestsContent c = ThreeContents();
    auto gifts = FillChest(c, 5, 1, container);
    ASSERT_EQ(gifts.size(), 1u);
    // Level 5 picks index 1, whose count is 2, times a multiplier of 1.
    EXPECT_EQ(gifts[0].count, 2);
    EXPECT_EQ(NoteInt("coins"), 2);
    gifts = FillChest(c, 10, 3, container);
    // Level 10 picks index 2 with a count of 3, tripled to 9; the notepad then holds 2 + 9 = 11.
    EXPECT_EQ(gifts[0].count, 9);
    EXPECT_EQ(NoteInt("coins"), 11);
}

TEST_F(ChestContentTest, ItemsOutsideNotAddCountGoToTheirCountNote) {
    ChestsContent c;
    c.contents.Add(ChestContent{{ItemCount{"unplaced puzzle", 2, 3}, ItemCount{"stars", 5, 6}}});
    // Items listed here are added to the note of their own name. "unplaced puzzle" isn't listed,
    // so it goes to the note with " count" at the end.
    c.notAddCount = {"coins", "stars"};
    notepad.Add("unplaced puzzle count", "1", false);
    std::vector<std::string> announced;
    // Subscribed after the starting note is set, so only what FillChest announces is collected.
    const Subscription sub =
        Notepad::Broadcast.Subscribe([&](const Note& n) { announced.push_back(n.Title()); });
    LogCapture log;
    const auto gifts = FillChest(c, 0, 1, container);
    // No pictures at all: both items are still given, each logged.
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].note, "unplaced puzzle count");
    // The 1 set above plus the 2 drawn.
    EXPECT_EQ(notepad.GetMessageInt("unplaced puzzle count", 0), 3);
    EXPECT_EQ(NoteInt("stars"), 5);
    EXPECT_EQ(announced, (std::vector<std::string>{"unplaced puzzle count", "stars"}));
    EXPECT_EQ(log.Count("NOT FOUND!!!"), 2u);
}

TEST_F(ChestContentTest, NoContentsGiveNothingAndSaySo) {
    LogCapture log;
    EXPECT_TRUE(FillChest(ChestsContent{}, 5, 1, container).empty());
    EXPECT_TRUE(log.Contains("no chest contents"));
}

TEST_F(ChestContentTest, TheShippedFileLoadsAndBrokenOnesNameWhatAndWhere) {
    SpriteRegistry sprites;
    const auto shipped = LoadChestsContent(&sprites);
    ASSERT_TRUE(shipped);
    EXPECT_GE(shipped->contents.Count(), 2);
    EXPECT_GE(shipped->chests.size(), 2u);
    EXPECT_FALSE(shipped->dailyRewards.empty());

    // The valid remainder of a chest file. Each case puts its own "contents" before it, so the
    // fault can only lie there.
    const std::string good =
        R"("itemSprites": [{"item": "coins", "sprite": "Economy/Coin"}], "notAddCount": ["coins"],
           "chests": [{"key": "level", "leftedKey": "l", "title": "Level chest", "multiplier": 1}],
           "dailyRewards": [10])";
    // A range of 5 to 5 is refused because its exclusive maximum leaves nothing to draw, and
    // "gems" because only "coins" has an entry in itemSprites.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"contents": [], )" + good + "}", "/contents: expected"},
        {R"({"contents": [{"items": [{"item": "coins", "min": 5, "max": 5}]}], )" + good + "}",
         "/contents/0/items/0/max: expected a number above min"},
        {R"({"contents": [{"items": [{"item": "gems", "min": 1, "max": 5}]}], )" + good + "}",
         "/contents/0/items/0/item: expected an item that has a picture"},
        {R"({"contents": [{"items": [{"item": "coins", "min": 1, "max": 5, "maxx": 1}]}], )" +
             good + "}",
         "unexpected member"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ReadChestsContent(ContentFile::Parse("chests.json", text), &sprites, error));
        EXPECT_NE(error.find("chests.json"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tuvelo::test
