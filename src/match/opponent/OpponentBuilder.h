#pragma once

#include "match/opponent/OpponentContent.h"

namespace tuvelo {

class AIPlayer;
class Notepad;
class Scene;

namespace OpponentBuilders {

/// The computer opponent ("AI Player" with its `Agent`), from `content/opponent.json`. Create it
/// inside the scene assembly's build after the human player (tagged "Player"), its holder
/// ("ai holder"), its score display ("ai score") and the hint search, and before the towers'
/// labels, which listen to it. `notepad` is where the player's "level score" note lives.
AIPlayer* CreateOpponent(Scene& scene, const OpponentContent& content, Notepad* notepad);

}  // namespace OpponentBuilders
}  // namespace tuvelo
