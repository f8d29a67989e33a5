#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "levels/store/LevelDetails.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Container;
class Notepad;

/// The framework's level store in a scene: saves the components of the scene's containers as
/// a level and loads saved levels back into them, numbered or special by ID. It answers LOAD
/// by loading the level of the "level" note and entering MAIN_MENU, so a scene holds one
/// level loader only (the word match builds its fields itself and has none).
class LevelCreator : public Component {
public:
    /// All set by the scene assembly; none is owned.
    Notepad* infoCenter = nullptr;
    std::string id;
    const LevelComponentList* levelComponents = nullptr;
    LevelIDList* specialLevelList = nullptr;
    LevelsList* levelsList = nullptr;
    LevelLinkList* levelLinkList = nullptr;
    /// Its contents are the scene's containers.
    Container* containers = nullptr;
    int loadCounter = 0;

    const std::string& ID() const { return id; }
    int LevelCount() const { return levelsList != nullptr ? levelsList->Count() : 0; }
    int LastLoadedLevel() const { return _lastLoadedLevel; }
    const std::string& LastLoadedSpecialLevel() const { return _lastLoadedSpecialLevel; }

    // Saving, the editor's actions.
    LevelDetails CreateLevelDetailsFromCurrentScene() const;
    void SaveAsNew();
    bool SaveAsNew(const std::string& specialID);
    bool SaveChanges(int levelNumber);
    bool SaveChanges(const std::string& specialID);
    bool SaveSpecialLevelChanges(int index);
    bool ChangeLevelID(const std::string& currentID, const std::string& newID);

    // Loading.
    void Load(const LevelDetails& details);
    bool Load(int levelNumber, bool callOnLoadingComplete);
    bool Load(const std::string& specialLevelID, bool callOnLoadingComplete);
    bool LoadSpecialLevel(int specialLevelIndex, bool callOnLoadingComplete);
    void FireOnLevelLoaded();

    // The editor's lists.
    std::vector<std::string> CreateLevelsIndexArray() const;
    std::vector<std::string> CreateSpecialLevelArray() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadState(AppState state);
    void AddContainerToLevelDetails(const Container& container, LevelDetails& details) const;
    Container* ParentFor(const std::string& componentID) const;

    int _lastLoadedLevel = 0;
    std::string _lastLoadedSpecialLevel;
    Subscriptions _subs;
};

}  // namespace tuvelo
