/*
 * Drives the sound and vibration switches of the settings screen, and the mute button of the pause
 * screen, by taps, then checks that what the player sees matches what is kept. A tap is followed
 * from the button through the notepad's note to the settings store and the audio manager. The
 * first test builds a lone switch over its own notepad and store, while the others need Launch()
 * before a screen can be used. The sound note and the game's saved mute are held to one value,
 * whichever button changed it and also at start.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameState.h"
#include "screens/menus/MuteUI.h"
#include "screens/menus/SettingsDualStates.h"

namespace tuvelo::test {
namespace {

class SettingsDualStatesTest : public MenuTest {
protected:
    /// Opens the settings (the fixture has answered the consent question).
    void OpenSettings() {
        // The tap needs the main menu to be showing. A failed assertion here returns from this
        // helper, not from the calling test.
        Tap(menus.mainMenu, "Settings");
        ASSERT_EQ(manager->State, AppState::SETTINGS);
    }
    bool ButtonShown(const char* path) const {
        return switcher.settings.Find(path)->ActiveInHierarchy();
    }
};

TEST_F(SettingsDualStatesTest, ASwitchStartsAsItsNoteReadsInAnyLetterCase) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Just the word "true", in whatever letter case, turns the switch on. "yes" and an empty text
    // both read as off.
    for (const Case c : {Case{"True", true}, Case{"tRUE", true}, Case{"False", false},
                         Case{"yes", false}, Case{"", false}}) {
        MemorySettingsStore saved;
        Notepad switches("main", {"sound state"}, {}, &saved);
        // Written before Enable(), so the notepad comes up over a store that already holds the
        // text.
        saved.SetString("sound state", c.stored);
        switches.Enable();
        GameObject* o = scene->CreateObject(std::string("Switch ") + c.stored);
        auto* dual = o->AddComponent<SettingsDualStates>();
        // Both fields must be set before Frame(), because the switch reads its note in its first
        // run.
        dual->infoCenter = &switches;
        dual->key = "sound state";
        Frame();  // its first run
        EXPECT_EQ(dual->state, c.on) << '"' << c.stored << '"';
        // The switch points at this round's notepad, a local that dies with the round, so the
        // object is destroyed and a frame run while the notepad still exists.
        scene->Destroy(o);
        Frame();
    }
}

TEST_F(SettingsDualStatesTest, TappingTheSoundSwitchStoresItAndMutesTheGame) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    OpenSettings();
    Frame();
    EXPECT_TRUE(menus.soundSwitch->state);
    EXPECT_TRUE(ButtonShown("Sound/On"));
    EXPECT_FALSE(ButtonShown("Sound/Off"));

    // The button's name tells the present state, not the one asked for: tapping "On" turns the
    // sound off and brings up "Off" in its place.
    Tap(switcher.settings, "Sound/On");
    EXPECT_FALSE(menus.soundSwitch->state);
    EXPECT_EQ(notepad->GetMessage("sound state", ""), "False");
    EXPECT_EQ(store.GetString("sound state", ""), "False");
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    EXPECT_FALSE(ButtonShown("Sound/On"));
    EXPECT_TRUE(ButtonShown("Sound/Off"));

    Tap(switcher.settings, "Sound/Off");
    EXPECT_EQ(notepad->GetMessage("sound state", ""), "True");
    EXPECT_FALSE(AudioManager::Instance()->IsMuted());
}

TEST_F(SettingsDualStatesTest, TheVibrationSwitchLeavesTheSoundAlone) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    OpenSettings();
    Frame();
    Tap(switcher.settings, "Vibration/On");
    EXPECT_EQ(notepad->GetMessage("vibration state", ""), "False");
    EXPECT_EQ(notepad->GetMessage("sound state", ""), "True");
    EXPECT_FALSE(AudioManager::Instance()->IsMuted());
    // The game state has to follow as well as the note, since VibrationOn is a second record of
    // the same switch.
    EXPECT_FALSE(manager->GetGameState().VibrationOn) << "the row is the saved switch";
    Tap(switcher.settings, "Header/Close");
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(SettingsDualStatesTest, ThePauseMuteAndTheSoundSwitchShowAndChangeOneMute) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    OpenSettings();  // the consent panel answered
    Tap(switcher.settings, "Header/Close");
    StartLevel();
    manager->ChangeStateTo(AppState::PAUSE);
    Frame();
    Tap(menus.pause, "Card/Mute");
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    EXPECT_EQ(menus.mute->label->text, "\u266a Sound off");
    EXPECT_EQ(notepad->GetMessage("sound state", ""), "False") << "the sound switch's note";

    manager->ChangeStateTo(AppState::SETTINGS);
    Frame();
    EXPECT_FALSE(menus.soundSwitch->state);
    EXPECT_TRUE(ButtonShown("Sound/Off"));
    // The switch takes back a mute that the pause button set, so the next visit to the pause
    // screen must show the new label.
    Tap(switcher.settings, "Sound/Off");
    EXPECT_FALSE(AudioManager::Instance()->IsMuted());
    manager->ChangeStateTo(AppState::PAUSE);
    Frame();
    EXPECT_EQ(menus.mute->label->text, "\u266a Sound on");
    // A second GameState loaded from the same folder shows what was really written to disk, not
    // what the running game holds in memory.
    GameState reloaded(folder.Path());
    reloaded.Load();
    EXPECT_FALSE(reloaded.GameIsMute) << "the mute button's saved value";
}

TEST_F(SettingsDualStatesTest, AtStartTheSavedMuteAndTheSoundNoteBecomeOne) {
    // Has to be stored before Launch(), since the two values are brought together at start. The
    // note wins here: the saved mute becomes true.
    store.SetString("sound state", "False");  // sound off, while the save says not muted
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    EXPECT_TRUE(manager->GetGameState().GameIsMute);
}

}  // namespace
}  // namespace tuvelo::test
