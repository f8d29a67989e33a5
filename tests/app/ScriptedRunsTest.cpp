/*
 * Plays script files on the assembled headless game and judges the run by the game's saved state
 * and by its trace. Launch builds the game and opens the trace, Play runs one script, and
 * TraceLines closes the trace and reads back the lines of one kind. A test therefore plays first
 * and asks for trace lines last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "app/Trace.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// Scripts of tests/app/scripts played on the assembled game headless, as `tuvelo --script`
/// plays them, with the run's trace read back.
class ScriptedRunsTest : public ::testing::Test {
protected:
    ~ScriptedRunsTest() override {
        // The trace was given a reference to the game, so it has to go first; the statics are
        // reset when both are gone.
        trace.reset();
        game.reset();
        Statics::ResetAll();
    }
    void Launch() {
        Statics::ResetAll();
        Random::Seed(1);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        services.settings->SetString("tutorial completed", "yes");
        services.settings->SetInt("gdpr accepted", 1);  // the privacy question answered
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        // Opened after Create, since it needs a finished game to listen to.
        trace = std::make_unique<Trace>(folder / "trace.jsonl", *game);
    }
    // The result of RunScript, 0 being what the tests expect, or -1 when the script could not be
    // read, so that a missing or broken file cannot pass for a good run.
    int Play(const std::string& name) {
        ScriptRead read =
            ReadScript(std::filesystem::path(TUVELO_TESTS_DIR) / "scripted-runs" / name);
        EXPECT_TRUE(read.script) << read.error;
        return read.script ? RunScript(*game, std::move(*read.script)) : -1;
    }
    std::vector<nlohmann::json> TraceLines(const std::string& kind) {
        // Nothing is recorded after this point. A second call is harmless, as the pointer is
        // already empty and the file is simply read again.
        trace.reset();  // flushed and closed
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            // The file holds one JSON object a line; one without a kind counts as kind "" and is
            // left out.
            if (j.value("kind", "") == kind)
                lines.push_back(std::move(j));
        }
        return lines;
    }

    TempFolder folder;
    std::unique_ptr<Game> game;
    std::unique_ptr<Trace> trace;
};

TEST_F(ScriptedRunsTest, TheTourTheSettingsSwitchesAndThePauseMuteByFinger) {
    Launch();
    ASSERT_EQ(Play("settings-switches.jsonl"), 0);
    EXPECT_FALSE(game->Parts().gameManager->GetGameState().VibrationOn) << "the saved switch";
    EXPECT_FALSE(game->Parts().gameManager->GetGameState().GameIsMute);
    EXPECT_EQ(game->Services().settings->GetString("guide seen main menu", ""), "yes");
    std::vector<std::string> poses;
    for (const auto& line : TraceLines("camera"))
        poses.push_back(line["pose"]);
    // To the menu's pose at the launch (and again back from the settings), then to play.
    ASSERT_FALSE(poses.empty());
    EXPECT_EQ(poses.front(), "menu");
    EXPECT_EQ(poses.back(), "play");
    // Front and back alone would allow more trips to the play pose in between; the count says
    // there was just one.
    EXPECT_EQ(std::count(poses.begin(), poses.end(), "play"), 1);
}

TEST_F(ScriptedRunsTest, RateOpensTheStorePageOnceTheHumanWonTwiceFromLevelThree) {
    Launch();
    // Two matches the human won, as the end-of-level flow leaves them: the next LOAD asks.
    game->Parts().mainNotepad->Add("level", "3", false);
    // Level and win count must stand before the change to LOAD, because that is when the game
    // decides whether to ask for a rating. The script then starts with the prompt due.
    game->Parts().gameManager->winCounter = 2;
    game->Parts().gameManager->ChangeStateTo(AppState::LOAD);
    ASSERT_EQ(Play("rating-prompt.jsonl"), 0);
    EXPECT_TRUE(game->Parts().gameManager->GetGameState().CommentIntentShow);
    const auto pages = TraceLines("store page");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["address"], "market://details?id=com.tuvelo.wordgame");
    EXPECT_EQ(pages[0]["failure"], "") << "headless, the opening is logged only";
}

}  // namespace
}  // namespace tuvelo
