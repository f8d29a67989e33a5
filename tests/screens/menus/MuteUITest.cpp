/*
 * Checks the sound switch and the shared interface elements within the full screen set. The switch
 * takes the saved flag at its first run, and each change goes to the audio manager, the label and
 * the save file.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/menus/GeneralUIElements.h"
#include "screens/menus/MuteUI.h"

namespace tuvelo::test {
namespace {

class MuteUITest : public MenuTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Launch()); }
    MuteUI* Mute() {
        GameObject* o = scene->CreateObject("Mute");
        auto* mute = o->AddComponent<MuteUI>();
        // The label has to be set before the frame, because the first run already writes to it.
        mute->label = o->AddComponent<Text>();
        Frame();  // its first run
        return mute;
    }
};

TEST_F(MuteUITest, TheSavedSwitchIsAppliedAtTheFirstRunAndEveryTapIsSaved) {
    // Set before the component exists, since the flag is taken over at its first run.
    manager->GetGameState().GameIsMute = true;
    MuteUI* mute = Mute();
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    EXPECT_EQ(mute->label->text, "Sound off");

    mute->ChangeMuteState();
    EXPECT_FALSE(AudioManager::Instance()->IsMuted());
    EXPECT_EQ(mute->label->text, "Sound on");
    // A second state object on the manager's data folder reads what was really saved, not what the
    // manager holds in memory.
    GameState reloaded(folder.Path());
    reloaded.Load();
    EXPECT_FALSE(reloaded.GameIsMute);

    mute->ChangeMuteState();
    // The copy does not follow the file, so it is loaded again after the second change.
    reloaded.Load();
    EXPECT_TRUE(reloaded.GameIsMute);
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
}

TEST_F(MuteUITest, TheChangeSkinButtonHidesOnlyInTheSkinShop) {
    GameObject* button = scene->CreateObject("Change Skin");
    menus.general->changeSkinButton = button->AddComponent<Button>();
    LogCapture log;  // no skin shop screen in this scene
    manager->ChangeStateTo(AppState::CHANGE_SKIN);
    EXPECT_FALSE(button->ActiveSelf());
    manager->ChangeStateTo(AppState::MAIN_MENU);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(GeneralUIElements::Instance()->CoinsTransform(),
              menus.mainMenu.Get<RectTransform>("Coins"));
}

}  // namespace
}  // namespace tuvelo::test
