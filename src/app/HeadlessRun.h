#pragma once

#include <functional>
#include <string>

#include "app/AutoPlayer.h"

namespace tuvelo {

class Game;
class ScriptPlayer;
struct Script;

/// The scripted player on a built game, tapping through the game's own input.
AutoPlayer* AddAutoPlayer(Game& game);

/// Plays `matches` matches with the scripted player at a fixed frame time, handing each match
/// line to `printLine`, then runs on to the next level's main menu. False when a match did not
/// end within its time limit (logged).
bool RunAutoplay(Game& game, int matches, const std::function<void(const std::string&)>& printLine,
                 AutoPlayer::Pace pace = AutoPlayer::Pace::Steady);

/// A player of `script` on a built game, tapping through the game's own input.
ScriptPlayer* AddScriptPlayer(Game& game, Script script);

/// Plays `script` at a fixed frame time until its last step is done or one failed; the exit
/// status (0, or 3 with the failure logged).
int RunScript(Game& game, Script script);

/// Frames of the headless driver, in seconds.
inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace tuvelo
