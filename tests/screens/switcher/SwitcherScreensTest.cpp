/*
 * Builds the real switcher screens from their layout files and plays through them with finger
 * taps: loading, message dialog, consent panel, settings and the covering overlay. A tap goes
 * through the input system to the position of a named element, so the tests also notice when
 * something else lies over a button. The store is shared between the fixture and the built
 * screens, which lets a test set or read the consent answer directly. The last test gives the
 * builder a bad layout file and expects it to report the file and leave the scene as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SwitcherFixture.h"
#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/ErrorUI.h"
#include "screens/switcher/GDPRUI.h"
#include "screens/switcher/LoadScreenUI.h"
#include "screens/switcher/SwitcherScreens.h"
#include "support/Finger.h"

namespace tuvelo::test {
namespace {

/// The shipped switcher screens, driven by taps as a player drives them.
class SwitcherScreensTest : public SwitcherTest {
protected:
    // The answer goes into the store before the build, so the consent panel does not cover the
    // screens and take the taps. A failed build is reported with EXPECT, since googletest's ASSERT
    // macros cannot be used in a constructor, and the result is moved out just when there is one.
    SwitcherScreensTest() {
        store.SetInt(GDPRUI::GDRP_ACCEPTED, 1);  // answered, but where the test asks anew
        auto built = BuildSwitcherScreens(*scene, &store, &sprites);
        EXPECT_TRUE(built);
        if (built)
            s = std::move(*built);
        // The builder makes its own controller, so the fixture's Controller() is not called and
        // its pointer is set here.
        controller = s.controller;
        // The main menu's own screen comes with a later layout; an empty one stands in.
        controller->uis.push_back(
            {AppState::MAIN_MENU, Screen(AppState::MAIN_MENU)->GetComponent<RectTransform>()});
    }
    // Needs the element to be at its final place and size, so tests let animations finish before
    // they tap.
    void Tap(const UiLayout& layout, std::string_view path) {
        Finger finger(*scene, *input);
        finger.Tap(layout.Get<RectTransform>(path)->ScreenPosition());
    }
    bool Active(const UiLayout& layout, std::string_view path = "") {
        return layout.Find(path)->ActiveInHierarchy();
    }

    MemorySettingsStore store;
    SpriteRegistry sprites;
    SwitcherScreens s;
};

TEST_F(SwitcherScreensTest, TheLoadingScreenShowsFirstAndItsRingsTurn) {
    ASSERT_TRUE(s.loadScreen);
    Frame();
    EXPECT_TRUE(Active(s.loading));
    EXPECT_FALSE(Active(s.message));
    EXPECT_FALSE(Active(s.settings));
    const float before = s.loading.Find("Clockwise Ring")->GetTransform().LocalEulerAngles().z;
    scene->RunFor(0.5f);
    EXPECT_NE(s.loading.Find("Clockwise Ring")->GetTransform().LocalEulerAngles().z, before);
}

TEST_F(SwitcherScreensTest, TheMessageDialogShowsItsPanelAndItsButtonLeadsBack) {
    Frame();
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    bool closed = false;
    controller->Error("-1", [&] { closed = true; });
    scene->RunFor(1.0f);  // the panel pops in
    EXPECT_TRUE(Active(s.message, "Heart Lost Panel"));
    EXPECT_FALSE(Active(s.message, "Default Panel"));
    Tap(s.message, "Heart Lost Panel/Close");
    EXPECT_TRUE(closed);
    // The action merely set a flag and left the state alone, so closing returns to where the
    // dialog was opened.
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);

    controller->Error("The ad could not be shown", nullptr);
    scene->RunFor(1.0f);
    EXPECT_TRUE(Active(s.message, "Default Panel"));
    EXPECT_EQ(s.message.Get<Text>("Default Panel/Message")->text, "The ad could not be shown");
}

TEST_F(SwitcherScreensTest, ConsentAsksFirstOverEveryScreenAndSettingsAskAgain) {
    // A fresh data folder: the panel is up from the start.
    store.DeleteAll();
    // The panel was built while an answer was stored. Switching it off and on makes it look again,
    // now at the emptied store.
    s.consentPanel.Root()->SetActive(false);
    s.consentPanel.Root()->SetActive(true);
    Frame();
    ASSERT_TRUE(Active(s.consentPanel)) << "unanswered: the panel asks at once";
    EXPECT_TRUE(input->IsOverUi({270, 480})) << "it takes the taps meant for the game";
    // An answer given at the start, outside the settings screen, has to be stored in the same way
    // as one given from there.
    Tap(s.consentPanel, "Card/Reject");
    EXPECT_EQ(store.GetInt(GDPRUI::GDRP_ACCEPTED, 0), -1);
    EXPECT_FALSE(Active(s.consentPanel));
    EXPECT_FALSE(GDPRUI::IsPlayerAccepted(store));

    manager->ChangeStateTo(AppState::MAIN_MENU);
    controller->ExecuteSettings();
    Frame();
    EXPECT_FALSE(Active(s.consentPanel)) << "answered: it stays hidden";
    // Asking again removes the stored -1 and shows the panel over the open settings, so the tap on
    // Accept needs no change of state.
    Tap(s.settings, "Privacy/Review");
    EXPECT_TRUE(Active(s.consentPanel));
    Tap(s.consentPanel, "Card/Accept");
    EXPECT_EQ(store.GetInt(GDPRUI::GDRP_ACCEPTED, 0), 1);
    EXPECT_TRUE(GDPRUI::IsPlayerAccepted(store));

    Tap(s.settings, "Header/Close");
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    Frame();
    EXPECT_FALSE(Active(s.settings));
}

TEST_F(SwitcherScreensTest, TheOverlayCoversAndTakesTapsOnlyDuringTheFade) {
    Frame();
    manager->ChangeStateTo(AppState::MAIN_MENU);
    const Vector2 centre{270, 480};
    EXPECT_FALSE(input->IsOverUi(centre));
    int middle = 0;
    controller->RunCrossFade([&] { ++middle; });
    // One frame into the fade the overlay must already take taps, or a quick second tap would
    // reach the button below.
    Frame();
    EXPECT_TRUE(input->IsOverUi(centre));
    scene->RunFor(1.2f);
    EXPECT_EQ(middle, 1);
    EXPECT_FALSE(input->IsOverUi(centre));
}

TEST_F(SwitcherScreensTest, ABrokenFileBuildsNothing) {
    TempFolder content;
    // copy_file does not make folders, so the deeper one, and with it its parent, has to exist
    // first.
    std::filesystem::create_directories(content.Path() / "screens" / "tuning");
    for (const char* name :
         {"loading.json", "message.json", "crossfade.json", "tuning/switcher.json"}) {
        std::filesystem::copy_file(DefaultContentDir() / "screens" / name,
                                   content.Path() / "screens" / name);
    }
    // Well-formed JSON with a member the layout does not know, so the failure comes from checking
    // the content and not from parsing. The temporary stream closes at the end of the statement,
    // so the file is complete before the builder reads it.
    std::ofstream(content.Path() / "screens" / "settings.json") << R"({"name": "S", "size": 3})";
    LogCapture log;
    // Counted after the fixture has built its own screens, so an equal count later means the
    // failed build left no objects behind.
    const std::size_t before = scene->ObjectCount();
    EXPECT_FALSE(BuildSwitcherScreens(*scene, &store, &sprites, content.Path()));
    EXPECT_TRUE(log.Contains("screens/settings.json: unexpected member \"size\""));
    EXPECT_EQ(scene->ObjectCount(), before);
}

}  // namespace
}  // namespace tuvelo::test
