#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/notepad/Notepad.h"
#include "screens/menus/SettingsDualStates.h"

namespace tuvelo::test {
namespace {

class SettingsDualStatesTest : public MenuTest {
protected:
    /// Opens the settings (the fixture has answered the consent question).
    void OpenSettings() {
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
    for (const Case c : {Case{"True", true}, Case{"tRUE", true}, Case{"False", false},
                         Case{"yes", false}, Case{"", false}}) {
        MemorySettingsStore saved;
        Notepad switches("main", {"sound state"}, {}, &saved);
        saved.SetString("sound state", c.stored);
        switches.Enable();
        GameObject* o = scene->CreateObject(std::string("Switch ") + c.stored);
        auto* dual = o->AddComponent<SettingsDualStates>();
        dual->infoCenter = &switches;
        dual->key = "sound state";
        Frame();  // its first run
        EXPECT_EQ(dual->state, c.on) << '"' << c.stored << '"';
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
    Tap(switcher.settings, "Header/Close");
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

}  // namespace
}  // namespace tuvelo::test
