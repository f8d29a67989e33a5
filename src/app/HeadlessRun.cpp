/*
 * Drives a built game without a window by stepping its scene in fixed frames until a player
 * component reports that it is done. Each run function first adds its player, wired to the game's
 * input, camera, physics and notepad, then loops on the scene. The script run ends on the player's
 * exit code, while autoplay counts finished matches and watches the clock for one that hangs.
 */
#include "app/HeadlessRun.h"

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/ScriptPlayer.h"
#include "core/GameManager.h"
#include "match/touch/TouchController.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {
/// A match that has not ended after this much game time is stuck (the inactivity countdown
/// alone ends one in well under a minute).
constexpr float kMatchLimitSeconds = 15 * 60;
}  // namespace

AutoPlayer* AddAutoPlayer(Game& game) {
    GameSceneParts& parts = game.Parts();
    auto* player = game.GetScene().CreateObject("Auto Player")->AddComponent<AutoPlayer>();
    player->input = parts.input;
    player->camera = parts.match.camera;
    player->physics = parts.physics;
    player->levelNotepad = parts.mainNotepad;
    // A match without touch control leaves the player's touch layers at their default.
    if (parts.match.touch)
        player->touchLayers = parts.match.touch->touchControllerLayer;
    return player;
}

ScriptPlayer* AddScriptPlayer(Game& game, Script script) {
    GameSceneParts& parts = game.Parts();
    auto* player = game.GetScene().CreateObject("Script Player")->AddComponent<ScriptPlayer>();
    player->input = parts.input;
    player->camera = parts.match.camera;
    player->physics = parts.physics;
    player->notepad = parts.mainNotepad;
    if (parts.match.touch)
        player->touchLayers = parts.match.touch->touchControllerLayer;
    // Started last, once everything the player works through is in place.
    player->Play(std::move(script));
    return player;
}

int RunScript(Game& game, Script script) {
    ScriptPlayer* player = AddScriptPlayer(game, std::move(script));
    // The code is empty while the script runs, and is tested before each step, so a finished
    // script costs no further frame.
    while (!player->ExitCode())
        game.GetScene().Step(kHeadlessFrame);
    return *player->ExitCode();
}

bool RunAutoplay(Game& game, int matches, const std::function<void(const std::string&)>& printLine,
                 AutoPlayer::Pace pace) {
    AutoPlayer* player = AddAutoPlayer(game);
    player->SetPace(pace);
    Subscription lines = player->OnMatchEnded.Subscribe(
        [&](const AutoPlayer::MatchResult& result) { printLine(AutoPlayer::Describe(result)); });
    Scene& scene = game.GetScene();
    GameManager& manager = *game.Parts().gameManager;
    float matchStart = scene.GetTime().unscaledTime;
    int played = 0;
    while (player->MatchesPlayed() < matches) {
        scene.Step(kHeadlessFrame);
        // Each finished match restarts the limit: if one ends at 200 s, the next may run until
        // 1100 s.
        if (player->MatchesPlayed() != played) {
            played = player->MatchesPlayed();
            matchStart = scene.GetTime().unscaledTime;
        }
        if (scene.GetTime().unscaledTime - matchStart > kMatchLimitSeconds) {
            // The count holds finished matches, so with two played the stuck one is reported as
            // match 3.
            Log::Error("autoplay: match " + std::to_string(played + 1) + " did not end within " +
                       std::to_string(static_cast<int>(kMatchLimitSeconds)) + " s (state " +
                       EnumName(manager.State) + ")");
            return false;
        }
    }
    // On through the end-of-level screens (where the points are paid) to the next level.
    const float until = scene.GetTime().unscaledTime + 60;
    // Reaching the 60 s bound is not a failure: the matches asked for were already played, so the
    // result is still true.
    while (!manager.IsGameIn(AppState::MAIN_MENU) && scene.GetTime().unscaledTime < until) {
        scene.Step(kHeadlessFrame);
    }
    return true;
}

}  // namespace tuvelo
