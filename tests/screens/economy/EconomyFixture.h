/*
 * Builds the economy screens and the footer over the menus that MenuTest launches, for the tests
 * of both. LaunchEconomy must succeed before a test uses the members, since it fills them. Enter
 * then changes the state and runs a frame, and SetNote changes a note without announcing it.
 */
#pragma once

#include <memory>
#include <optional>

#include "progression/chests/ChestContent.h"
#include "progression/chests/DailyReward.h"
#include "screens/economy/EconomyScreens.h"
#include "screens/economy/EconomySettings.h"
#include "screens/menus/MenuFixture.h"

namespace tuvelo::test {

/// The menus of `MenuTest` with the economy's screens and the footer on top, from the shipped
/// content; the daily reward's clock is the test's `today`.
class EconomyScreensTest : public MenuTest {
protected:
    void LaunchEconomy() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        chests = LoadChestsContent(&sprites);
        settings = LoadEconomySettings(&sprites);
        ASSERT_TRUE(chests && settings);
        ASSERT_TRUE(CalendarDay::Parse("2026-12-25", today));
        // The callback reads the member at each call, so a test can move the day after the launch.
        daily =
            std::make_unique<DailyReward>(store, chests->dailyRewards, [this] { return today; });
        // Holds addresses of this fixture's members, so they must be loaded before this line.
        const EconomyContent content{&*settings, &*chests, notepads->FindContainer("chest"),
                                     notepad, daily.get()};
        {
            // Ends with the block, so the build is closed before the first frame runs.
            Scene::Build build(*scene);
            auto built = BuildEconomyScreens(*scene, switcher, menus, content, &sprites);
            ASSERT_TRUE(built);
            economy = std::move(*built);
            // Follows the screens, because a tab whose state has no screen is left out.
            footer = BuildFooter(*scene, switcher, settings->footer);
        }
        Frame();
    }
    void Enter(AppState state) {
        manager->ChangeStateTo(state);
        Frame();
    }
    void SetNote(const char* key, int value) { notepad->Add(key, std::to_string(value), false); }

    std::optional<ChestsContent> chests;
    std::optional<EconomySettings> settings;
    CalendarDay today;
    std::unique_ptr<DailyReward> daily;
    EconomyScreens economy;
    Footer footer;
};

}  // namespace tuvelo::test
