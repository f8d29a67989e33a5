#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "support/ReturningPlayer.h"

namespace tuvelo {
namespace {

const std::filesystem::path kScripts = TUVELO_APP_SCRIPTS_DIR;

/// The economy's scripts in `tests/app/scripts/`, each played on the assembled game headless
/// as `tuvelo --headless --script` plays it, its starting values stored before the launch.
class EconomyScriptsTest : public ::testing::Test {
protected:
    ~EconomyScriptsTest() override { Statics::ResetAll(); }

    /// The script's exit status: 0 when every step was done.
    int Play(const std::string& name) {
        ScriptRead read = ReadScript(kScripts / name);
        EXPECT_TRUE(read.script) << read.error;
        if (!read.script)
            return -1;
        Statics::ResetAll();
        const ScriptStart& start = read.script->start;
        Random::Seed(start.seed.value_or(1));
        GameServices services = CreateDesktopServices(folder.Path(), true);
        test::SetReturningPlayer(*services.settings);
        // Ads from the test network in memory that loads nothing: no server is reached.
        ChooseAdNetwork(std::string("none"), services);
        for (const auto& [key, value] : start.settings) {
            if (value.is_string())
                services.settings->SetString(key, value.get<std::string>());
            else
                services.settings->SetInt(key, value.get<int>());
        }
        // The main notepad keeps its saved notes under their own IDs.
        for (const auto& [key, value] : start.notes)
            services.settings->SetString(key, value);
        std::unique_ptr<Game> game = Game::Create(std::move(services));
        EXPECT_NE(game, nullptr);
        return game ? RunScript(*game, std::move(*read.script)) : -1;
    }

    TempFolder folder;
};

TEST_F(EconomyScriptsTest, AMatchsStarsFollowTheStarTimersThirdsAndStandStillInThePause) {
    EXPECT_EQ(Play("economy-stars.script"), 0);
}

TEST_F(EconomyScriptsTest, TheLevelChestOpensAtLevelFiveAndAddsExactlyWhatItShows) {
    EXPECT_EQ(Play("economy-level-chest.script"), 0);
}

TEST_F(EconomyScriptsTest, TheDailyRewardIsClaimedOncePerDayAlsoAcrossARestart) {
    EXPECT_EQ(Play("economy-daily-claim.script"), 0);
    EXPECT_EQ(Play("economy-daily-again.script"), 0);
}

TEST_F(EconomyScriptsTest, APurchaseWithTooFewCoinsIsRefusedWithItsMessageAndChangesNothing) {
    EXPECT_EQ(Play("economy-refused-purchase.script"), 0);
}

}  // namespace
}  // namespace tuvelo
