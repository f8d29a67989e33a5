/*
 * Feeds the screen builders a copy of the shipped layouts with one spot damaged and checks that
 * they build all or nothing. A failed build returns nothing, logs the file at fault and leaves the
 * scene's object count as it was. The last test takes the undamaged content and checks that the
 * menu and end-of-level builders together fill the switcher's table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "platform/Log.h"

namespace tuvelo::test {
namespace {

/// A content folder with the shipped screens, one of them changed.
class BrokenScreensTest : public SceneTest {
protected:
    BrokenScreensTest() {
        std::filesystem::copy(DefaultContentDir() / "screens", folder.Path() / "screens",
                              std::filesystem::copy_options::recursive);
    }
    // Changes the first match only. The assertion catches a layout that no longer holds `from`;
    // without it the test would run on an undamaged file.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const auto path = folder.Path() / "screens" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), to);
        // The temporary stream closes at the end of the statement, so the text is fully written
        // before a builder opens the file.
        std::ofstream(path) << text;
    }
    // Reads the shipped content, not the damaged copy, so a failure comes from the builder under
    // test. It returns a value, which rules out the fatal assertions.
    SwitcherScreens Switcher() {
        auto built = BuildSwitcherScreens(*scene, &store, &sprites);
        EXPECT_TRUE(built);
        return built ? std::move(*built) : SwitcherScreens{};
    }

    TempFolder folder;
    MemorySettingsStore store;
    SpriteRegistry sprites;
    Notepad notepad{"main", {}, {}, nullptr};
    MenuSettings settings;
};

TEST_F(BrokenScreensTest, AMenuLayoutWithoutAnElementItNeedsBuildsNothing) {
    SwitcherScreens switcher = Switcher();
    // Renaming keeps the JSON valid, so the build fails on looking up the element, not on parsing.
    Replace("main-menu.json", "\"name\": \"Get Coins\"", "\"name\": \"Get Money\"");
    // Counted after the switcher is built, since its objects and table entries have to survive the
    // failed build.
    const std::size_t objects = scene->ObjectCount();
    const std::size_t screens = switcher.controller->uis.size();
    LogCapture log;
    EXPECT_FALSE(BuildMenuScreens(*scene, switcher, notepad, settings, &sprites, folder.Path()));
    EXPECT_TRUE(log.Contains("screens/main-menu.json: expected an element at \"Get Coins\""));
    EXPECT_EQ(scene->ObjectCount(), objects);
    EXPECT_EQ(switcher.controller->uis.size(), screens);
}

TEST_F(BrokenScreensTest, ABrokenEndLevelLayoutIsNamedAndNothingIsBuilt) {
    SwitcherScreens switcher = Switcher();
    // Still valid JSON, but a number stands where a name is expected.
    Replace("end-menu.json", "\"name\": \"Stop 3\"", "\"name\": 3");
    const std::size_t objects = scene->ObjectCount();
    LogCapture log;
    EXPECT_FALSE(
        BuildEndLevelScreens(*scene, switcher, notepad, settings, &sprites, folder.Path()));
    EXPECT_TRUE(log.Contains("screens/end-menu.json"));
    EXPECT_EQ(scene->ObjectCount(), objects);
}

TEST_F(BrokenScreensTest, TheScoreDisplaysNeedTheirNumbers) {
    Replace("scores.json", "\"name\": \"Value\"", "\"name\": \"Points\"");
    LogCapture log;
    EXPECT_FALSE(BuildScoreDisplays(*scene, 2.0f, &sprites, folder.Path()));
    EXPECT_TRUE(log.Contains("screens/scores.json: expected an element at"));
    // No switcher was built here, so the scene has to be empty.
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(BrokenScreensTest, EveryScreenOfTheMenusAndTheEndOfALevelIsInTheSwitchersTable) {
    SwitcherScreens switcher = Switcher();
    ASSERT_TRUE(BuildMenuScreens(*scene, switcher, notepad, settings, &sprites));
    ASSERT_TRUE(BuildEndLevelScreens(*scene, switcher, notepad, settings, &sprites));
    for (AppState state :
         {AppState::MAIN_MENU, AppState::PLAY, AppState::PAUSE, AppState::WIN, AppState::END_MENU,
          AppState::INTERSTITIAL, AppState::FAILD, AppState::BEYOND_LIMITS}) {
        const auto entries =
            std::count_if(switcher.controller->uis.begin(), switcher.controller->uis.end(),
                          [&](const UIState& e) { return e.state == state && e.UI != nullptr; });
        // Zero would mean a state without a screen, two a state registered twice.
        EXPECT_EQ(entries, 1) << EnumName(state);
    }
}

}  // namespace
}  // namespace tuvelo::test
