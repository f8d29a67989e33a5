#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace tuvelo {

class GameState;
class Notepad;

/// Routines the reward screens share; the caller starts them (`StartRoutine`) and owns them.
namespace UIUtilites {

/// Pays `coins` with their flight: "Get Coins" and a vibration, coins flying from
/// `coinsMoveOrigin` (screen pixels) to the coin counter on screen, the coins paid, one frame
/// per coin (at most 60), a second vibration, then `onComplete`. The coins go to the note
/// "coins" of `wallet` (announced, so every counter shows them) when one is given, else to
/// the saved game's money, saved before and after the frames.
Routine AddCoinsButton(Vector3 coinsMoveOrigin, int coins, GameState* gameState,
                       std::function<void()> onComplete, Notepad* wallet = nullptr);
/// Waits one frame end per step, then saves the game state (when given) and vibrates.
Routine AddCoinsEachFrame(int loopLenght, GameState* gameState);

}  // namespace UIUtilites
}  // namespace tuvelo
