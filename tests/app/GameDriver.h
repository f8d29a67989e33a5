#pragma once

#include <string>

#include "app/GameScene.h"
#include "app/HeadlessRun.h"

namespace tuvelo {

class Button;

namespace test {

/// Which clock a wait counts: game time stands still while the game is paused or an ad is on
/// the screen; real (unscaled) time runs on.
enum class Clock { Game, Real };

/// One headless frame of the assembled game.
inline void Frame(Game& game) {
    game.GetScene().Step(kHeadlessFrame);
}

/// Frames until `done`; false once `seconds` of the clock have passed without it.
template <typename F>
bool RunUntil(Game& game, F done, float seconds, Clock clock = Clock::Game) {
    auto now = [&game, clock] {
        const auto& time = game.GetScene().GetTime();
        return clock == Clock::Game ? time.time : time.unscaledTime;
    };
    const float until = now() + seconds;
    while (!done()) {
        if (now() > until)
            return false;
        Frame(game);
    }
    return true;
}

/// Frames of `seconds` of real time.
void RunFor(Game& game, float seconds);

/// The active button of that name (under a parent of that name, when given); none when the
/// screen shows no such button.
Button* FindButton(Game& game, const std::string& name, const std::string& parent = "");

/// A finger on the middle of the button, as the window feeds a tap: held two frames, lifted,
/// and one frame more for the click to act.
void Tap(Game& game, const Button& button);

/// Taps the active button of that name; a test failure naming it when there is none.
void TapButton(Game& game, const std::string& name, const std::string& parent = "");

}  // namespace test
}  // namespace tuvelo
