#pragma once

#include "core/AppState.h"
#include "core/GameManager.h"

namespace tuvelo {

/// Whether entering PLAY now begins a match (from the main menu, or straight after a load)
/// rather than resuming one (after a pause, a continue, a screen opened on top): only a
/// beginning resets the score displays and pops the field in.
inline bool IsMatchStart() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->StateMemory().empty())
        return true;
    const AppState last = manager->LastState();
    return last == AppState::MAIN_MENU || last == AppState::LOAD;
}

}  // namespace tuvelo
