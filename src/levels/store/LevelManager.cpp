/*
 * Builds the scene parts of one level when the app enters LOAD. Awake fills three lists of
 * template names; the state handler starts a routine that waits for the end of the frame, and
 * LoadLevel then picks one index from the noted level number and instantiates that entry of each
 * list. It finishes by moving the game to MAIN_MENU.
 */
#include "levels/store/LevelManager.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "levels/LevelResources.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tuvelo {
namespace {
constexpr const char* kTiles = "Level Tiles Container";
constexpr const char* kPlaces = "Level Place Lists";
constexpr const char* kTimers = "Level Timers";
}  // namespace

void LevelManager::Awake() {
    LoadLevels();
}

void LevelManager::LoadLevels() {
    levelTiles = LevelResources::TemplatesIn(kTiles);
    levelPlaces = LevelResources::TemplatesIn(kPlaces);
    levelTimers = LevelResources::TemplatesIn(kTimers);
}

void LevelManager::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &LevelManager::HandleNewState);
}

void LevelManager::OnDisable() {
    // Dropping the subscription here means a disabled manager does not answer LOAD; OnEnable
    // subscribes again.
    _subs.Clear();
}

void LevelManager::HandleNewState(AppState state) {
    if (state == AppState::LOAD)
        StartRoutine(LoadAtEndOfFrame());
}

Routine LevelManager::LoadAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    LoadLevel();
}

// With five templates, level 1 gives 0, level 5 gives 4 and level 6 gives 0 again; level 0 has
// remainder -1, which becomes 4.
int LevelManager::TemplateIndex(int level, int count) {
    if (count <= 0)
        return -1;
    // Level 0 (a missing note) is the last template, not index -1.
    const int remainder = (level - 1) % count;
    return remainder < 0 ? remainder + count : remainder;
}

void LevelManager::LoadLevel() {
    const int level = notepad != nullptr ? notepad->GetMessageInt("level", 0) : 0;
    // The tiles list alone sets the cycle length, so the other two folders need at least as many
    // templates.
    const int index = TemplateIndex(level, static_cast<int>(levelTiles.size()));
    if (index < 0) {
        Log::Error(std::string("LevelManager: no level templates in \"") + kTiles + "\": level " +
                   std::to_string(level) + " loads nothing");
    } else {
        CreateCopy(levelTiles, index, kTiles);
        CreateCopy(levelPlaces, index, kPlaces);
        CreateCopy(levelTimers, index, kTimers);
    }
    // The state changes even when nothing was loaded, so a missing template does not leave the
    // game in LOAD.
    if (GameManager* game = GameManager::Instance())
        game->ChangeStateTo(AppState::MAIN_MENU);
}

void LevelManager::CreateCopy(const std::vector<std::string>& list, int index, const char* folder) {
    // A list shorter than the tiles list loses just its own part of the level; the other copies
    // are still made.
    if (index >= static_cast<int>(list.size())) {
        Log::Error(std::string("LevelManager: \"") + folder + "\" has no template " +
                   std::to_string(index) + " (it holds " + std::to_string(list.size()) + ")");
        return;
    }
    GetScene().Instantiate(list[static_cast<std::size_t>(index)]);
}

}  // namespace tuvelo
