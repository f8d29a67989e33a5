#include "screens/menus/LevelPass.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"

namespace tuvelo {

void PassLevel(Notepad& notepad) {
    // The field is chosen by the note; the saved game keeps the same count for the gallery
    // and the analytics.
    notepad.AddIntMessage("level", 1, false);
    if (GameManager* manager = GameManager::Instance())
        manager->GetGameState().IncreaseLevel();  // saves the game state
}

}  // namespace tuvelo
