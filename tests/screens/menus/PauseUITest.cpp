/*
 * Starts from a running level and goes through the ways out of it: pause and continue, restart,
 * paid skip and continue by ad. Pausing sets the time scale to 0, and each of these ways has to
 * bring it back to 1. Purchases are checked at their limits through the coin, heart and level
 * notes, the toast and the sounds. Loads are compared with a count taken beforehand, as launching
 * has already caused one.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/notepad/Notepad.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/menus/PauseUI.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/Toast.h"

namespace tuvelo::test {
namespace {

class PauseUITest : public MenuTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        StartLevel();
        ASSERT_EQ(manager->State, AppState::PLAY);
        // Subscribed once the level runs, and limited to the two titles that report pausing and
        // continuing.
        _noteSub = Notepad::Broadcast.Subscribe([this](const Note& note) {
            if (note.Title() == "play ui" || note.Title() == "pause ui")
                pauseNotes.push_back(note.Title() + ": " + note.Message());
        });
    }
    void Pause() { Tap(menus.play, "Pause"); }
    float TimeScale() const { return scene->GetTime().timeScale; }

    std::vector<std::string> pauseNotes;

private:
    Subscription _noteSub;
};

TEST_F(PauseUITest, PausingStopsGameTimeAndContinuingResumesIt) {
    bool fired = false;
    manager->ExecuteAfter(0.5f, [&] { fired = true; });  // stands in for the match's clock
    Pause();
    EXPECT_EQ(manager->State, AppState::PAUSE);
    EXPECT_TRUE(Shown(menus.pause));
    EXPECT_EQ(TimeScale(), 0.0f);
    const float gameTime = scene->GetTime().time;
    // Three seconds of frames pass, far more than the 0.5 the callback waits for, yet game time
    // may not move at all.
    scene->RunFor(3.0f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(scene->GetTime().time, gameTime);

    Tap(menus.pause, "Card/Continue");
    EXPECT_EQ(manager->State, AppState::PLAY);
    EXPECT_EQ(TimeScale(), 1.0f);
    // Game time picks up where it stopped, so 0.6 seconds cover what was left of the 0.5.
    scene->RunFor(0.6f);
    EXPECT_TRUE(fired);
    EXPECT_EQ(pauseNotes,
              (std::vector<std::string>{"play ui: game paused", "pause ui: game continue"}));
}

TEST_F(PauseUITest, ThePauseCardPopsInOnRealTime) {
    Pause();
    Transform& card = menus.pause.Find("Card")->GetTransform();
    auto* group = menus.pause.Get<CanvasGroup>("Card");
    EXPECT_LT(card.LocalScale().x, 1.0f);
    // The time scale is 0 here, so an animation on game time would never reach full size.
    scene->RunFor(menus.pauseUI->popInDuration + 0.05f);
    EXPECT_FLOAT_EQ(card.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(PauseUITest, RestartReloadsWithTimeRunning) {
    Pause();
    const int loads = relay->loads;
    Tap(menus.pause, "Card/Restart");
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    // The time scale belongs to the scene and outlives the pause screen; left at 0, it would
    // freeze the reloaded level.
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseUITest, SkippingPaysOnceEvenWhenTappedTwice) {
    notepad->Add("coins", "200", false);
    notepad->Add("level", "4", false);
    // The saved game state and the `level` note keep separate level numbers; a skip has to raise
    // both by one.
    const int savedLevel = manager->GetGameState().Level();
    Pause();
    const int loads = relay->loads;
    Tap(menus.pause, "Card/Skip");
    // The skip costs 190: 200 - 190 = 10. Coins and levels change at the tap, while the reload
    // waits until the fade covers the screen.
    EXPECT_EQ(Int("coins"), 10);
    EXPECT_EQ(Int("level"), 5);
    EXPECT_EQ(manager->GetGameState().Level(), savedLevel + 1);
    EXPECT_EQ(menus.pause.Get<Text>("Card/Coins")->text, "\u25cf 10");
    ASSERT_TRUE(switcher.crossFade->IsCovering());

    Tap(menus.pause, "Card/Skip");  // lands on the overlay
    menus.pauseUI->SkipLevel();     // and a second call by any other way
    EXPECT_EQ(Int("coins"), 10);
    EXPECT_EQ(Int("level"), 5);
    EXPECT_EQ(manager->GetGameState().Level(), savedLevel + 1);

    scene->RunFor(1.2f);  // fade in, two frame ends, the middle step
    EXPECT_EQ(relay->loads, loads + 1);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseUITest, SkippingNeedsTheFullPrice) {
    struct Case {
        int coins, coinsAfter, levelAfter;
    };
    // The two sides of the price: 189 is refused and changes nothing, 190 is spent down to 0.
    for (const Case c : {Case{189, 189, 0}, Case{190, 0, 1}}) {
        notepad->Add("coins", std::to_string(c.coins), false);
        notepad->Add("level", "0", false);
        manager->ChangeStateTo(AppState::PAUSE);
        menus.pauseUI->SkipLevel();
        EXPECT_EQ(Int("coins"), c.coinsAfter) << c.coins;
        EXPECT_EQ(Int("level"), c.levelAfter) << c.coins;
        if (c.levelAfter == 0) {
            EXPECT_EQ(Toast::Instance()->Message(), "not enough coins: you have 189");
            EXPECT_TRUE(Toast::Instance()->IsShown());
            // The game is still paused, so the toast has to count its time without the time scale.
            scene->RunFor(Toast::kShownSeconds + Toast::kFadeSeconds + 0.1f);
            EXPECT_FALSE(Toast::Instance()->IsShown()) << "it leaves by itself, behind the pause";
        }
        // Lets the paid skip finish its fade and reload before the next state change.
        scene->RunFor(1.2f);
        manager->ChangeStateTo(AppState::PLAY);
    }
}

// 100 - 90 leaves 10 and a fourth heart; 89 is one coin short; with five hearts even 500 coins buy
// nothing.
TEST_F(PauseUITest, TheBuyButtonTradesNinetyCoinsForAHeart) {
    struct Case {
        int coins, hearts, coinsAfter, heartsAfter;
        const char* sound;
        const char* message;
    };
    Pause();
    for (const Case c : {Case{100, 3, 10, 4, "Get Coins", ""},
                         Case{89, 3, 89, 3, "Obstacle", "not enough coins: you have 89"},
                         Case{500, 5, 500, 5, "Obstacle", "hearts are full"}}) {
        // Empties the toast, so a message from the previous case cannot pass for this one, and a
        // purchase that succeeds must leave it empty.
        Toast::Instance()->Show("");
        notepad->Add("coins", std::to_string(c.coins), false);
        notepad->Add("hearts", std::to_string(c.hearts), false);
        // The recorded sounds pile up over the whole test, so each case starts its count afresh.
        sounds.clear();
        Tap(menus.pause, "Card/Buy Heart");
        EXPECT_EQ(Int("coins"), c.coinsAfter) << c.coins << " coins, " << c.hearts << " hearts";
        EXPECT_EQ(Int("hearts"), c.heartsAfter) << c.coins << " coins, " << c.hearts << " hearts";
        EXPECT_EQ(Played(c.sound), 1) << c.sound;
        EXPECT_EQ(Toast::Instance()->Message(), c.message);
    }
    // The text still shows the one purchase that went through; the heart notes written directly
    // after it and the refused taps have not changed it.
    EXPECT_EQ(menus.pause.Get<Text>("Card/Hearts")->text, "\u2665 4");
}

// The price stays 90 whatever the note: 91 - 90 = 1, and that 1 is too little for a second
// purchase.
TEST_F(PauseUITest, BuyingWithAnotherKeySpendsThatNote) {
    notepad->Add("keys", "91", false);
    EXPECT_TRUE(menus.pauseUI->Buy("keys"));
    EXPECT_EQ(Int("keys"), 1);
    EXPECT_FALSE(menus.pauseUI->Buy("keys"));
    EXPECT_EQ(Int("keys"), 1);
}

TEST_F(PauseUITest, ThePlayScreensButtonsRestartAndContinueByAd) {
    const int loads = relay->loads;
    Tap(menus.play, "Restart");
    EXPECT_EQ(relay->loads, loads + 1);
    // The restart ended in the main menu, so the level has to be started again before the play
    // screen can be tapped.
    StartLevel();

    const int savedLevel = manager->GetGameState().Level();
    const int level = Int("level");
    Tap(menus.play, "Continue Ad");
    ASSERT_TRUE(adParts->panel.Root()->ActiveInHierarchy());  // the test ad, time stands still
    EXPECT_EQ(TimeScale(), 0.0f);
    Tap(adParts->panel, "Card/Complete");
    EXPECT_EQ(manager->GetGameState().Level(), savedLevel + 1);
    EXPECT_EQ(Int("level"), level + 1) << "the note chooses the next field";
    // One load from the restart and one from the completed ad.
    EXPECT_EQ(relay->loads, loads + 2);
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace tuvelo::test
