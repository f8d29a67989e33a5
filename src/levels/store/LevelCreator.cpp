/*
 * Moves levels between the scene's containers and the stored lists. Saving walks the containers
 * and records their items in order; loading empties the containers, then builds each record from
 * its template and hands it to the first container that accepts its ID. The numbered and special
 * loads only find the level, pass it to the common Load, remember what was loaded and, if asked,
 * raise a notice. Numbered saves write to the levels list, while numbered loads go through the
 * link list, which also serves numbers beyond the designed levels.
 */
#include "levels/store/LevelCreator.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "core/utilities/LevelNotices.h"
#include "levels/Container.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tuvelo {
namespace {

/// "[007] ", "[042] ", "[123] ": the place of a loaded component in its level.
std::string NumberPrefix(int k) {
    // Room for any 32-bit int: the longest makes 14 characters plus the terminator. Numbers above
    // 999 are printed in full, as in "[1234] ".
    char text[24];
    std::snprintf(text, sizeof text, "[%03d] ", k);
    return text;
}

}  // namespace

void LevelCreator::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &LevelCreator::OnLoadState);
    // Starts at the last designed level, or at -1 when there are none, until a numbered load sets
    // it.
    _lastLoadedLevel = LevelCount() - 1;
}

void LevelCreator::OnDisable() {
    _subs.Clear();
}

void LevelCreator::OnLoadState(AppState state) {
    if (state != AppState::LOAD)
        return;
    // Without a notepad, level 0 is loaded.
    const int level = infoCenter != nullptr ? infoCenter->GetMessageInt("level", 0) : 0;
    // The loaded notice goes out inside this call, so its listeners run before the state changes.
    // The main menu follows even if the load failed.
    Load(level, true);
    if (GameManager* game = GameManager::Instance())
        game->ChangeStateTo(AppState::MAIN_MENU);
}

LevelDetails LevelCreator::CreateLevelDetailsFromCurrentScene() const {
    LevelDetails details;
    if (containers == nullptr)
        return details;
    for (LevelComponent* item : containers->Contents()) {
        // Only containers are read; other contents of the outer container are not saved.
        if (auto* container = dynamic_cast<Container*>(item))
            AddContainerToLevelDetails(*container, details);
    }
    return details;
}

void LevelCreator::AddContainerToLevelDetails(const Container& container,
                                              LevelDetails& details) const {
    for (int i = 0; i < container.Count(); ++i) {
        LevelComponent* item = container.Item(i);
        if (item == nullptr) {
            Log::ErrorInEditor("container: " + container.Object().Name() + " - " +
                               std::to_string(i) + " - " + std::to_string(container.Count()) +
                               " is Null");
            // An empty slot ends this container's part: items before it stay in the record, and
            // the other containers are still read.
            return;
        }
        details.Add(*item);
    }
}

void LevelCreator::SaveAsNew() {
    if (levelsList == nullptr)
        return;
    levelsList->Add(CreateLevelDetailsFromCurrentScene());
    Log::InfoInEditor("Level " + std::to_string(levelsList->Count()) + " Add!");
}

bool LevelCreator::SaveAsNew(const std::string& specialID) {
    // False also when the ID is taken, since the list refuses duplicates.
    return specialLevelList != nullptr &&
           specialLevelList->Add(specialID, CreateLevelDetailsFromCurrentScene());
}

bool LevelCreator::SaveChanges(int levelNumber) {
    if (levelsList == nullptr ||
        !levelsList->SetItem(levelNumber, CreateLevelDetailsFromCurrentScene()))
        return false;
    // Level numbers count from 0 in calls and from 1 in messages, so number 0 is reported as
    // "Level 1".
    Log::InfoInEditor("Level " + std::to_string(levelNumber + 1) + " Modified!");
    return true;
}

bool LevelCreator::SaveChanges(const std::string& specialID) {
    LevelID* special =
        specialLevelList != nullptr ? specialLevelList->ItemByID(specialID) : nullptr;
    if (special == nullptr)
        return false;
    // Writes through the pointer into the list, so the entry keeps its ID and place.
    special->Level = CreateLevelDetailsFromCurrentScene();
    return true;
}

bool LevelCreator::SaveSpecialLevelChanges(int index) {
    if (specialLevelList == nullptr || index < 0 || index >= specialLevelList->Count())
        return false;
    LevelID special = specialLevelList->Item(index);
    special.Level = CreateLevelDetailsFromCurrentScene();
    return specialLevelList->SetItem(index, std::move(special));
}

bool LevelCreator::ChangeLevelID(const std::string& currentID, const std::string& newID) {
    // The new ID must be free, which keeps IDs unique. Renaming a level to its present ID
    // therefore returns false.
    if (specialLevelList == nullptr || specialLevelList->ItemByID(newID) != nullptr)
        return false;
    LevelID* special = specialLevelList->ItemByID(currentID);
    if (special == nullptr)
        return false;
    special->ID = newID;
    return true;
}

// The order of the containers matters: the first to accept the ID gets the component. Needs
// `containers` to be set, which Load checks beforehand.
Container* LevelCreator::ParentFor(const std::string& componentID) const {
    for (LevelComponent* item : containers->Contents()) {
        auto* container = dynamic_cast<Container*>(item);
        if (container != nullptr && container->IsInAcceptableID(componentID))
            return container;
    }
    return nullptr;
}

void LevelCreator::Load(const LevelDetails& details) {
    // Checked before anything is removed, so the scene keeps its present contents when the store
    // is not set up.
    if (containers == nullptr || levelComponents == nullptr) {
        Log::Error(Object().Name() +
                   ": a level store without containers or templates loads "
                   "nothing");
        return;
    }
    // Walks a copy of the list, so emptying a container cannot disturb the loop.
    for (LevelComponent* item : containers->ContentCopy()) {
        if (auto* container = dynamic_cast<Container*>(item))
            container->RemoveChilds();
    }
    for (int k = 0; k < details.Count(); ++k) {
        const LevelComponentSaveDetails& saved = *details.Item(k);
        const LevelComponentTemplate* made = levelComponents->ItemByID(saved.ID);
        Container* parent = ParentFor(saved.ID);
        if (parent == nullptr)
            Log::ErrorInEditor(saved.ID + " parent Not FOUND!");
        if (made == nullptr || parent == nullptr)
            continue;  // left unplaced, as logged
        GameObject* copy =
            GetScene().Instantiate(made->templateName, saved.Position, saved.QRotation());
        if (copy == nullptr)
            continue;
        auto* component = copy->GetComponent<LevelComponent>();
        if (component == nullptr) {
            Log::Error("template " + made->templateName + " carries no level component");
            GetScene().Destroy(copy);
            continue;
        }
        parent->Add(*component, true);
        // The number is the place in the saved record, so skipped entries leave gaps. Entry 7 with
        // ID "wall" in the third load becomes "[007] wall [Load Count: 2]".
        copy->SetName(NumberPrefix(k) + saved.ID + " [Load Count: " + std::to_string(loadCounter) +
                      "]");
        // The saved scale is a local one, so it is set once the component has joined its
        // container.
        copy->GetTransform().SetLocalScale(saved.Scale);
        // Extra data comes last, when pose, name and container are already in place. Each data
        // container on the copy gets the same text, even an empty one.
        for (const auto& c : copy->Components()) {
            if (auto* data = dynamic_cast<IOtherDataContainer*>(c.get()))
                data->OnLoad(saved.OtherData);
        }
    }
    // Raised after the loop so that all copies of one load share a number.
    ++loadCounter;
}

bool LevelCreator::Load(int levelNumber, bool callOnLoadingComplete) {
    const LevelDetails* details =
        levelLinkList != nullptr ? levelLinkList->GetLevelDetails(levelNumber) : nullptr;
    if (details == nullptr) {
        Log::Error("level " + std::to_string(levelNumber) + ": nothing to load");
        return false;
    }
    Load(*details);
    // Keeps the number asked for, not the designed level it may link to, and is set before the
    // notice so that listeners can read it.
    _lastLoadedLevel = levelNumber;
    if (callOnLoadingComplete)
        LevelNotices::OnLevelLoaded.Raise(levelNumber);
    return true;
}

bool LevelCreator::Load(const std::string& specialLevelID, bool callOnLoadingComplete) {
    const LevelID* special =
        specialLevelList != nullptr ? specialLevelList->ItemByID(specialLevelID) : nullptr;
    if (special == nullptr) {
        Log::Error(specialLevelID + " NOT FOUND!");
        return false;
    }
    Load(special->Level);
    _lastLoadedSpecialLevel = special->ID;
    if (callOnLoadingComplete)
        LevelNotices::OnSpecialLevelLoaded.Raise(_lastLoadedSpecialLevel);
    return true;
}

bool LevelCreator::LoadSpecialLevel(int specialLevelIndex, bool callOnLoadingComplete) {
    if (specialLevelList == nullptr || specialLevelIndex < 0 ||
        specialLevelIndex >= specialLevelList->Count()) {
        Log::Error("special level " + std::to_string(specialLevelIndex) + " NOT FOUND!");
        return false;
    }
    // The index is turned into an ID and looked up again, so both ways of loading share one path.
    return Load(specialLevelList->Item(specialLevelIndex).ID, callOnLoadingComplete);
}

void LevelCreator::FireOnLevelLoaded() {
    // Loads nothing and reports level 0 whatever is in the scene; it sets off the listeners, such
    // as the oscillators, on the present contents.
    LevelNotices::OnLevelLoaded.Raise(0);
}

std::vector<std::string> LevelCreator::CreateLevelsIndexArray() const {
    std::vector<std::string> texts;
    // Texts count from 1, so the entry at position 0 reads "1" and stands for level number 0.
    for (int i = 1; i <= LevelCount(); ++i)
        texts.push_back(std::to_string(i));
    return texts;
}

std::vector<std::string> LevelCreator::CreateSpecialLevelArray() const {
    std::vector<std::string> ids;
    if (specialLevelList != nullptr) {
        for (const LevelID& l : specialLevelList->Items())
            ids.push_back(l.ID);
    }
    return ids;
}

}  // namespace tuvelo
