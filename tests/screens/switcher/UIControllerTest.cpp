/*
 * Checks that the screen shown follows the game's state. The controller hears state changes as
 * they are announced and also compares state and screen in a check each frame, so the tests change
 * the state in both ways, from inside a handler and for a state with no screen. Two cases stand
 * apart: in the tutorial a listener takes the place of the frame check, and opening the settings
 * needs a SettingsUI, which remembers the state to go back to.
 */
#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "platform/Log.h"
#include "screens/switcher/SettingsUI.h"
#include "screens/switcher/UIController.h"

namespace tuvelo::test {
namespace {

using UIControllerTest = SwitcherTest;

// The first frame enters LOAD, and a LOAD handler goes on to MAIN_MENU from inside it.
// Whether the switcher hears LOAD before or after that handler, the main menu is what shows
// at the end of the frame.
TEST_F(UIControllerTest, ShowsTheScreenOfTheStateStandingAtTheEndOfTheFrame) {
    for (bool relayFirst : {false, true}) {
        SCOPED_TRACE(relayFirst ? "relay before the switcher" : "switcher before the relay");
        // The order in which the handlers subscribe is fixed once the scene is built, so each
        // round builds a new one. The old scene goes before the statics are reset, and the
        // pointers into it, in the screens map and the fixture's fields, are replaced.
        scene.reset();
        Statics::ResetAll();
        scene = std::make_unique<Scene>();
        screens.clear();
        input = scene->AddSystem(std::make_unique<Input>());
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            canvasObject = scene->CreateObject("Canvas");
            canvasObject->AddComponent<Canvas>();
            // Created on one side or the other of the switcher, to give both orders of hearing
            // LOAD.
            if (relayFirst)
                scene->CreateObject("Relay")->AddComponent<StateRelay>();
            Controller({AppState::LOAD, AppState::MAIN_MENU, AppState::PLAY});
            if (!relayFirst)
                scene->CreateObject("Relay")->AddComponent<StateRelay>();
        }
        Frame();
        EXPECT_EQ(manager->State, AppState::MAIN_MENU);
        EXPECT_TRUE(Shown(AppState::MAIN_MENU));
        EXPECT_FALSE(Shown(AppState::LOAD));
        EXPECT_FALSE(Shown(AppState::PLAY));
    }
}

TEST_F(UIControllerTest, TheFrameCheckFollowsAStateSetWithoutAnnouncement) {
    Controller({AppState::LOAD, AppState::PLAY});
    Frame();
    EXPECT_TRUE(Shown(AppState::LOAD));
    manager->State = AppState::PLAY;  // no handler hears this; the next frame's check does
    Frame();
    EXPECT_TRUE(Shown(AppState::PLAY));
    EXPECT_FALSE(Shown(AppState::LOAD));
}

TEST_F(UIControllerTest, AStateWithoutAScreenIsReportedAndChangesNothing) {
    Controller({AppState::LOAD, AppState::PLAY});
    Frame();
    LogCapture log;
    // GALLERY is not in the table. The state changes all the same, so the frame after it shows
    // that the frame check leaves the old screen up too.
    manager->ChangeStateTo(AppState::GALLERY);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] GALLERY Not Found!"));
    Frame();
    EXPECT_TRUE(Shown(AppState::LOAD));
    EXPECT_FALSE(Shown(AppState::PLAY));
}

TEST_F(UIControllerTest, InTheTutorialAListenerReplacesTheFrameCheck) {
    Controller({AppState::LOAD, AppState::TUTORIAL});
    Frame();
    int began = 0;
    auto sub = UIController::OnTutorialBegan.Subscribe([&] { ++began; });
    manager->ChangeStateTo(AppState::TUTORIAL);
    // Gives the frame check something to put right: LOAD does not belong to this state, so it
    // would be hidden if the check ran.
    screens[AppState::LOAD]->SetActive(true);  // something else shows the loading screen
    Frame();
    Frame();
    // One call for each of the two frames, none for the change of state itself.
    EXPECT_EQ(began, 2);
    EXPECT_TRUE(Shown(AppState::LOAD)) << "the frame check left the screens alone";

    // With no listener left the frame check takes over again, and the next frame hides LOAD.
    sub.Reset();
    Frame();
    EXPECT_FALSE(Shown(AppState::LOAD));
    EXPECT_TRUE(Shown(AppState::TUTORIAL));
}

TEST_F(UIControllerTest, SettingsRememberWhereTheyWereOpenedFrom) {
    Controller({AppState::LOAD, AppState::PAUSE, AppState::SETTINGS});
    auto* settings = screens[AppState::SETTINGS]->AddComponent<SettingsUI>();
    Frame();
    manager->ChangeStateTo(AppState::PAUSE);

    controller->ExecuteSettings();
    EXPECT_EQ(manager->State, AppState::SETTINGS);
    EXPECT_EQ(settings->PreviousState(), AppState::PAUSE);
    EXPECT_TRUE(Shown(AppState::SETTINGS));
    // Closing goes back to PAUSE, the state the settings were opened from, and not to a fixed
    // screen.
    settings->Close();
    EXPECT_EQ(manager->State, AppState::PAUSE);
    EXPECT_TRUE(Shown(AppState::PAUSE));
}

TEST_F(UIControllerTest, WithoutASettingsScreenSettingsDoNothing) {
    // The SETTINGS root exists and is in the table, but it carries no SettingsUI, and that is
    // enough for the request to be dropped.
    Controller({AppState::LOAD, AppState::SETTINGS});
    Frame();
    controller->ExecuteSettings();
    EXPECT_EQ(manager->State, AppState::LOAD);
}

}  // namespace
}  // namespace tuvelo::test
