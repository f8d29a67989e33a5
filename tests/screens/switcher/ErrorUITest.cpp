/*
 * Checks the message dialog: which panel a message brings up, what closing it calls, and which
 * state the game is in afterwards. Messages enter through the controller's Error() together with
 * an optional action, and leave through ErrorUI's Close(), which runs the action and then settles
 * the state. The state from before the dialog is the shared thread: it has to survive a second
 * message and an action that opens another dialog.
 */
#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "platform/ui/Text.h"
#include "screens/switcher/ErrorUI.h"

namespace tuvelo::test {
namespace {

class ErrorUITest : public SwitcherTest {
protected:
    ErrorUITest() {
        Scene::Build build(*scene);
        Controller({AppState::LOAD, AppState::PLAY, AppState::ERROR, AppState::MAIN_MENU});
        GameObject* screen = screens[AppState::ERROR];
        errorUI = screen->AddComponent<ErrorUI>();
        // The order matters, as PanelShown() takes an index into this list: 0 is "-1", 1 is "buy"
        // and 2 is "puzzle complete".
        for (const char* key : {"-1", "buy", "puzzle complete"}) {
            GameObject* panel = scene->CreateObject(std::string(key) + " Panel", screen);
            errorUI->provideds.push_back({key, panel});
        }
        errorUI->defualt.panel = scene->CreateObject("Default Panel", screen);
        errorUI->errorText = errorUI->defualt.panel->AddComponent<Text>();
        controller->errorUI = errorUI;
    }
    /// In PLAY, on a settled frame.
    void Play() {
        // The first frame enters LOAD, so PLAY is asked for after it.
        Frame();
        manager->ChangeStateTo(AppState::PLAY);
        Frame();
    }
    bool PanelShown(std::size_t i) const { return errorUI->provideds[i].panel->ActiveSelf(); }

    ErrorUI* errorUI = nullptr;
};

TEST_F(ErrorUITest, AKnownMessageShowsItsPanelAndAnyOtherTheDefaultWithItsText) {
    Play();
    controller->Error("buy", nullptr);
    EXPECT_EQ(manager->State, AppState::ERROR);
    EXPECT_EQ(errorUI->beforErrorState, AppState::PLAY);
    EXPECT_TRUE(Shown(AppState::ERROR));
    EXPECT_FALSE(PanelShown(0));
    EXPECT_TRUE(PanelShown(1));
    EXPECT_FALSE(PanelShown(2));
    EXPECT_FALSE(errorUI->defualt.panel->ActiveSelf());

    // Sent while the "buy" dialog is still open, so the old panel has to be hidden as the default
    // one appears.
    controller->Error("No ad is ready, try again later", nullptr);
    EXPECT_FALSE(PanelShown(1));
    EXPECT_TRUE(errorUI->defualt.panel->ActiveSelf());
    EXPECT_EQ(errorUI->errorText->text, "No ad is ready, try again later");
}

// A dialog whose after-close action changes nothing used to leave the game stuck in ERROR:
// closing it returns to the state from before the dialog.
TEST_F(ErrorUITest, ClosingReturnsToTheStateBeforeUnlessTheActionWentElsewhere) {
    Play();
    int closed = 0;
    controller->Error("-1", [&] { ++closed; });
    errorUI->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager->State, AppState::PLAY);
    Frame();
    EXPECT_TRUE(Shown(AppState::PLAY));

    controller->Error("-1", nullptr);
    errorUI->Close();
    EXPECT_EQ(manager->State, AppState::PLAY) << "no action at all";

    // The action has already left ERROR when Close() settles the state, so going back to PLAY
    // would undo it.
    controller->Error("puzzle complete", [&] { manager->ChangeStateTo(AppState::MAIN_MENU); });
    errorUI->Close();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU) << "the action decides where the game goes";
}

TEST_F(ErrorUITest, ASecondMessageOverAnOpenDialogStillLeadsBackOut) {
    Play();
    std::vector<std::string> calls;
    controller->Error("first", [&] { calls.push_back("first"); });
    controller->Error("second", [&] { calls.push_back("second"); });
    // The second message arrives when the state is already ERROR. Were that remembered as the
    // state before, Close() would lead from ERROR to ERROR and the player could not get out.
    EXPECT_EQ(errorUI->beforErrorState, AppState::PLAY);
    errorUI->Close();
    EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "one pending action at a time";
    EXPECT_EQ(manager->State, AppState::PLAY);
}

TEST_F(ErrorUITest, AnActionThatOpensANewDialogKeepsItOpen) {
    Play();
    // The state is ERROR both before and after this action, so an unchanged state alone does not
    // mean the dialog is finished with. The second Close() then shows that PLAY was still
    // remembered.
    controller->Error("first", [&] { controller->Error("-1", nullptr); });
    errorUI->Close();
    EXPECT_EQ(manager->State, AppState::ERROR);
    EXPECT_TRUE(PanelShown(0));
    errorUI->Close();
    EXPECT_EQ(manager->State, AppState::PLAY);
}

}  // namespace
}  // namespace tuvelo::test
