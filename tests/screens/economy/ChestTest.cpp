/*
 * Opens the chest room with chosen notes and checks what its two chests show and give. Each chest
 * compares a note with its next milestone, every 5 levels or every 1000 stars, and with a note
 * that counts the chests already opened. Opening a chest raises that count and adds the gifts to
 * the notepad, so tests compare the notes before and after with the texts on the screen.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/economy/Chest.h"
#include "screens/economy/EconomyFixture.h"
#include "screens/widgets/CounterUI.h"
#include "screens/widgets/ProgressBar.h"

namespace tuvelo::test {
namespace {

class ChestTest : public EconomyScreensTest {
protected:
    // A failed launch must stop here, since the chest accessors below rely on the chests it built.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LaunchEconomy()); }
    Chest& LevelChest() { return *economy.chests.at(0); }
    Chest& StarChest() { return *economy.chests.at(1); }
    // The notes are set without an announcement, so they must be in place before the room is
    // entered.
    void OpenRoom(int level, int stars = 0, int opened = 0) {
        SetNote("level", level);
        SetNote("stars", stars);
        SetNote("level chest count", opened);
        Enter(AppState::CHEST_ROOM);
        scene->RunFor(0.2f);  // the bars glide over 0.1 s
    }
    std::string Shown(Chest& chest) { return chest.period->counterUI->text; }
    float Progress(Chest& chest) { return chest.progressBar->Value(); }
};

TEST_F(ChestTest, TheLevelChestFillsEveryFiveLevelsAndClosesOnceOpened) {
    OpenRoom(4);
    EXPECT_FALSE(LevelChest().IsOpen());
    EXPECT_EQ(Shown(LevelChest()), "Levels won 4/5");
    EXPECT_NEAR(Progress(LevelChest()), 0.8f, 1e-4f);
    // The next level is set silently too, so the room is left and entered again to show it.
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    OpenRoom(5);
    EXPECT_TRUE(LevelChest().IsOpen());
    EXPECT_TRUE(economy.chestRoom.Find("Level Chest/Open")->ActiveSelf());
    EXPECT_TRUE(economy.chestRoom.Find("Level Chest/Open Button")->ActiveSelf());
    Tap(economy.chestRoom, "Level Chest/Open Button");
    scene->RunFor(0.2f);
    EXPECT_FALSE(LevelChest().IsOpen());
    EXPECT_EQ(Shown(LevelChest()), "Levels won 5/10");
    // The bar measures from the last milestone, not from zero: at level 5 of 10 it is (5 - 5) / 5
    // = 0, while the text shows the whole count.
    EXPECT_NEAR(Progress(LevelChest()), 0.0f, 1e-4f);
    EXPECT_EQ(Int("level chest count"), 1);
}

TEST_F(ChestTest, AnOpeningAddsExactlyWhatItShows) {
    OpenRoom(5);
    // Taken before the tap, because the shown gifts are compared with the growth of the notes.
    const int coins = Int("coins"), stars = Int("stars");
    Tap(economy.chestRoom, "Level Chest/Open Button");
    // Level 5 draws the second content: coins and stars.
    const std::string shownCoins =
        economy.chestRoom.Get<Text>("Level Chest/Gifts/Slot 1/Gift 1 Count")->text;
    const std::string shownStars =
        economy.chestRoom.Get<Text>("Level Chest/Gifts/Slot 2/Gift 2 Count")->text;
    EXPECT_EQ(shownCoins, "+" + std::to_string(Int("coins") - coins));
    EXPECT_EQ(shownStars, "+" + std::to_string(Int("stars") - stars));
    EXPECT_GT(Int("coins"), coins);
    EXPECT_FALSE(economy.chestRoom.Find("Level Chest/Gifts/Slot 3/Gift 3")->ActiveSelf());
    scene->RunFor(3.0f);  // the coins fly to the counter on the chest room
    EXPECT_EQ(economy.chestRoom.Get<Text>("Coins/Value")->text, std::to_string(Int("coins")));
}

// Level 12 has passed the milestones 5 and 10, so two openings succeed. The third would need level
// 15 and leaves the count at 2.
TEST_F(ChestTest, SeveralPassedMilestonesOpenOneAfterAnother) {
    OpenRoom(12);
    LevelChest().OpenChest();
    EXPECT_TRUE(LevelChest().IsOpen());
    LevelChest().OpenChest();
    EXPECT_FALSE(LevelChest().IsOpen());
    LevelChest().OpenChest();  // closed: gives nothing
    EXPECT_EQ(Int("level chest count"), 2);
}

// With 2350 stars the next milestone is 3000 and the bar shows the 350 of the current thousand.
// Once two chests are noted as opened none is due, until 650 more stars make exactly 3000.
TEST_F(ChestTest, TheStarChestCountsThousandsAndAnnouncedStarsReopenIt) {
    OpenRoom(0, 2350);
    EXPECT_EQ(Shown(StarChest()), "Stars 2350/3000");
    EXPECT_NEAR(Progress(StarChest()), 0.35f, 1e-4f);
    EXPECT_TRUE(StarChest().IsOpen());  // two thousands passed, none opened
    notepad->Add("stars chest count", "2", true);
    EXPECT_FALSE(StarChest().IsOpen());
    notepad->AddIntMessage("stars", 650, true);  // announced: the chest looks again
    EXPECT_TRUE(StarChest().IsOpen());
    // The star chest gives three times its draw, shown as given.
    const int coins = Int("coins");
    StarChest().OpenChest();
    const std::string shown =
        economy.chestRoom.Get<Text>("Star Chest/Gifts/Slot 1/Gift 1 Count")->text;
    EXPECT_EQ(shown, "+" + std::to_string(Int("coins") - coins));
    // The coins given must be a multiple of three, which shows that the tripling reached the
    // notepad and not just the text.
    EXPECT_EQ((Int("coins") - coins) % 3, 0);
}

// An unknown state is logged and changes nothing, so the chest that was open stays open.
TEST_F(ChestTest, ABadStateIsRefusedWithItsMessage) {
    OpenRoom(5);
    LogCapture log;
    LevelChest().UpdateButton("ajar");
    EXPECT_TRUE(log.Contains("Bad State: ajar. 'open' and 'close' are allowed!"));
    EXPECT_TRUE(LevelChest().IsOpen());
}

}  // namespace
}  // namespace tuvelo::test
