#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class Notepad;

/// The simpler level loader: one prepared template per level from each of three resource
/// folders, taken in turn. It answers LOAD (at the end of that frame) by building level L's
/// templates and entering MAIN_MENU, so a scene holds one level loader only.
class LevelManager : public Component {
public:
    /// Holds "level"; not owned.
    Notepad* notepad = nullptr;
    /// Template names, filled from the resource folders when it is created.
    std::vector<std::string> levelTiles, levelPlaces, levelTimers;

    /// The position in each list that level `level` uses: (level - 1) modulo the count, never
    /// negative; -1 when there are no templates.
    static int TemplateIndex(int level, int count);
    void LoadLevel();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadLevels();
    void HandleNewState(AppState state);
    Routine LoadAtEndOfFrame();
    void CreateCopy(const std::vector<std::string>& list, int index, const char* folder);

    Subscriptions _subs;
};

}  // namespace tuvelo
