/*
 * On LOAD, turns the saved level number into a field of tiles, or starts the tutorial while the
 * settings do not record it as completed. The level note picks a group, the words of its pictures
 * are cut into pieces, and each piece becomes one copied tile at a random place. currentTiles
 * carries the field over to the next LOAD, where its inactive tiles are destroyed before the list
 * is emptied. Both paths move the game to its next state from inside the LOAD handler.
 */
#include "match/field/Generator.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/field/LevelContent.h"
#include "match/tiles/Tile.h"
#include "match/words/WordDictionary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

Event<const std::vector<std::string>&> Generator::OnGenerated;

namespace {
StaticReset gReset{[] { Generator::OnGenerated.Clear(); }};

// For piece "a" with i 0, j 1 and k 2 the name is "Tile a, i:0, j: 1, 2": the indices of picture,
// word and piece.
std::string TileName(const std::string& piece, int i, int j, int k) {
    return "Tile " + piece + ", i:" + std::to_string(i) + ", j: " + std::to_string(j) + ", " +
           std::to_string(k);
}
}  // namespace

void Generator::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &Generator::HandleStateChange);
}

void Generator::OnDisable() {
    _subs.Clear();
}

// Both branches change the state from inside this call, so the handler is entered again with
// TUTORIAL or MAIN_MENU; the test for LOAD ends that nested call at once.
void Generator::HandleStateChange(AppState newState) {
    if (newState != AppState::LOAD)
        return;
    // Must come first: both branches clear currentTiles, and with it the pointers needed to find
    // the retired tiles.
    DestroyRetiredTiles();
    if (IsTutorialCompleted()) {
        LoadLevel();
        return;
    }
    // The tiles of the last field shrink away now; this list must not outlive them.
    currentTiles.clear();
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::TUTORIAL);
    GetScene().Instantiate(tutorial);
}

void Generator::DestroyRetiredTiles() {
    // The tiles of a submitted word were deactivated and hear no LOAD, so they would never
    // shrink away and be destroyed with the rest of their field: they go here. The active ones
    // destroy themselves after their shrink.
    for (Tile* tile : currentTiles) {
        if (!tile->Object().ActiveInHierarchy())
            GetScene().Destroy(&tile->Object());
    }
}

// Without a settings store the tutorial counts as not completed.
bool Generator::IsTutorialCompleted() const {
    return settings != nullptr && settings->GetString("tutorial completed", "no") == "yes";
}

int Generator::GroupIndex(int level, int count) {
    if (count <= 0)
        return -1;
    if (level < 0)
        return 0;
    // With 5 groups, level 4 gives 4, level 5 gives 1 because its remainder 0 is replaced, and
    // level 7 gives 2.
    const int index = (level != 0 && level % count == 0) ? 1 : level % count;
    // With a single group the replacement 1 is out of range, so level 3 falls back to 0.
    return index < count ? index : 0;
}

void Generator::LoadLevel() {
    const int level = notepad != nullptr ? notepad->GetMessageInt("level", 0) : 0;
    const int count = levels != nullptr ? levels->Count() : 0;
    const int groupIndex = GroupIndex(level, count);
    if (groupIndex < 0) {
        Log::Error("Generator: there are no levels to build level " + std::to_string(level));
    } else if (level < 0 || (level != 0 && groupIndex == 0)) {
        Log::Warning("Generator: level " + std::to_string(level) + " has no group among " +
                     std::to_string(count) + "; playing group 0");
    }
    // With no groups the loops run over this empty group, so OnGenerated still fires, with an
    // empty list, and the game still goes on to the main menu.
    const EmojiGroup empty;
    const EmojiGroup& group = groupIndex >= 0 ? levels->Item(groupIndex) : empty;

    currentTiles.clear();
    std::vector<std::string> tileIDs;
    for (int i = 0; i < group.Count(); ++i) {
        const Emoji& emoji = group[i];
        for (int j = 0; j < emoji.WordsCount(); ++j) {
            const std::vector<std::string> pieces =
                WordDictionary::GetWordInArray(emoji[j], true, '.');
            for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
                const std::string& piece = pieces[static_cast<std::size_t>(k)];
                // Drawn in its own statement: C++ leaves the order of call arguments open, and
                // this way the position takes its random numbers before the rotation does.
                const Vector3 position = GenerateRandomPosition();
                GameObject* copy =
                    GetScene().Instantiate(sample, position, Random::RotationUniform());
                Tile* tile = copy != nullptr ? copy->GetComponent<Tile>() : nullptr;
                // A copy without a Tile enters neither list, so currentTiles and tileIDs keep the
                // same length and order.
                if (tile == nullptr) {
                    Log::Error("Generator: the template '" + sample + "' makes no tile");
                    if (copy != nullptr)
                        GetScene().Destroy(copy);
                    continue;
                }
                tile->SetupTile(piece);
                copy->SetName(TileName(piece, i, j, k));
                currentTiles.push_back(tile);
                tileIDs.push_back(piece);
            }
        }
    }
    // Raised before the state change, so subscribers know the new tile IDs by the time MAIN_MENU
    // is announced.
    OnGenerated.Raise(tileIDs);
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::MAIN_MENU);
}

// A missing corner counts as the world origin.
Vector3 Generator::GenerateRandomPosition() const {
    const Vector3 a = levelMinBoarder != nullptr ? levelMinBoarder->Position() : Vector3{};
    const Vector3 b = levelMaxBoarder != nullptr ? levelMaxBoarder->Position() : Vector3{};
    const float x = Random::Range(a.x, b.x);
    const float y = Random::Range(a.y, b.y);
    const float z = Random::Range(a.z, b.z);
    return {x, y, z};
}

void Generator::DeletePref() {
    if (settings != nullptr)
        settings->DeleteAll();
}

}  // namespace tuvelo
