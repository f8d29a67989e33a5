/*
 * Holds the link between the skin catalogue, the saved game and the appliers in the scene. At
 * Start it restores owned and current skins from the game state's two texts and then announces the
 * current skin of all lists through OnSkinUpdate. Later changes come in through UpdateSkin and
 * NextSkin, and SaveSkins turns the catalogue back into the two texts. The catalogue and the game
 * state may both be null, and the methods check for that before using them.
 */
#include "skins/SkinManager.h"

#include "core/GameManager.h"
#include "core/save/GameState.h"
#include "core/utilities/LevelNotices.h"
#include "match/field/Generator.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "skins/SkinStrings.h"

namespace tuvelo {

Event<const std::string&, const Skin&> SkinManager::OnSkinUpdate;

namespace {
// The event is static and so outlives any single manager; clearing it on reset drops handlers left
// over from before.
StaticReset resetSkinEvents{[] { SkinManager::OnSkinUpdate.Clear(); }};
}  // namespace

void SkinManager::OnEnable() {
    _subs += LevelNotices::OnLevelLoaded.Subscribe(this, &SkinManager::HandleLevelLoaded);
    _subs +=
        LevelNotices::OnSpecialLevelLoaded.Subscribe(this, &SkinManager::HandleSpecialLevelLoaded);
}

void SkinManager::OnDisable() {
    _subs.Clear();
}

void SkinManager::Start() {
    // A game state assigned beforehand takes precedence over the one of GameManager.
    if (gameState == nullptr && GameManager::Instance() != nullptr)
        gameState = &GameManager::Instance()->GetGameState();
    // What the player bought and chose comes back before the first announcement, so the scene
    // shows it and the first save cannot write the defaults over it.
    if (gameState != nullptr)
        LoadSkins();
    // Announces lists that the restore skips as well. An achievable list may thus be announced
    // twice during Start, so a handler has to cope with hearing the same skin again.
    ReloadSkins();
}

// The passed list may be a separate copy, as long as its skin ID is in the catalogue. With save
// its content replaces the stored list; without it the skin is announced and the catalogue stays
// as it was. Neither case writes the save file, which is the work of SaveSkins.
void SkinManager::UpdateSkin(const SkinList& list, bool save) {
    if (skinsLists == nullptr || !skinsLists->ContainID(list.SkinID())) {
        Log::ErrorInEditor(list.ID() + " with " + list.SkinID() + " Not Found!");
        return;
    }
    if (save)
        skinsLists->SetItem(list);
    OnSkinUpdate.Raise(list.SkinID(), list.CurrentSkin());
}

void SkinManager::UpdateSkin(const std::string& listId) {
    const SkinList* list = skinsLists ? skinsLists->Item(listId) : nullptr;
    if (list == nullptr) {
        Log::ErrorInEditor("Break in UpdateSkin(string id):" + listId + " Not Found in " +
                           (skinsLists ? skinsLists->ID() : std::string()));
        return;
    }
    UpdateSkin(*list, false);
}

void SkinManager::NextSkin(const std::string& listId) {
    SkinList* list = skinsLists ? skinsLists->Item(listId) : nullptr;
    if (list == nullptr) {
        Log::ErrorInEditor("Break in NextSkin(string id):" + listId + " Not Found in " +
                           (skinsLists ? skinsLists->ID() : std::string()));
        return;
    }
    const Skin& next = list->Next(false);
    Log::Info("list.current: " + next.Texture());
    UpdateSkin(*list, false);
}

void SkinManager::ReloadSkins() {
    if (skinsLists == nullptr)
        return;
    // These lists come from the catalogue itself, so the event is raised directly, without the
    // lookup UpdateSkin makes.
    for (const SkinList& list : skinsLists->Lists())
        OnSkinUpdate.Raise(list.SkinID(), list.CurrentSkin());
}

bool SkinManager::IsInSkinID(const std::string& skinId) const {
    return skinsLists != nullptr && skinsLists->ContainID(skinId);
}

// Stops at the first unknown ID and hands it back in outed. An empty set of IDs counts as found,
// with outed cleared.
bool SkinManager::IsInSkinID(const std::vector<std::string>& skinIds, std::string& outed) const {
    for (const std::string& id : skinIds) {
        if (!IsInSkinID(id)) {
            outed = id;
            return false;
        }
    }
    outed.clear();
    return true;
}

std::string SkinManager::GetSkinListCurrentID(const std::string& skinListId) const {
    const SkinList* list = skinsLists ? skinsLists->Item(skinListId) : nullptr;
    if (list == nullptr) {
        Log::Raw(LogLevel::Warning,
                 std::string(Log::kWarningPrefix) + " " + skinListId + " Not FOUND!");
        return "";
    }
    return list->CurrentSkin().ID;
}

// Differs from GetSkinListCurrentID in three ways: it matches ID() instead of SkinID(), reads the
// inherited cursor instead of Player(), and returns the template name instead of the skin's ID. An
// unknown list gives an empty text and a warning.
std::string SkinManager::GetCurrentSkin(const std::string& skinListId) {
    if (skinsLists != nullptr) {
        for (SkinList& list : skinsLists->Lists()) {
            if (list.ID() == skinListId)
                return list.Current().SceneObject();
        }
    }
    Log::Raw(LogLevel::Warning,
             std::string(Log::kWarningPrefix) + " " + skinListId + " Not FOUND!");
    return "";
}

void SkinManager::LoadSkins() {
    if (gameState == nullptr)
        return;
    WriteFromMemoryToGame(SkinStrings::Split(gameState->GetOwnedSkinsString(), '.'),
                          SkinStrings::Split(gameState->GetCurrentSkinsString(), '.'));
}

void SkinManager::WriteFromMemoryToGame(const std::vector<std::string>& owned,
                                        const std::vector<std::string>& current) {
    if (skinsLists == nullptr)
        return;
    std::vector<SkinList>& lists = skinsLists->Lists();
    // i counts all lists, including those skipped, so that it stays in step with the groups of the
    // texts. If list 1 of three is not achievable, list 2 still takes group 2.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (!lists[i].IsAchievable())
            continue;
        // A text with fewer groups than there are lists gives a null pointer for the rest, which
        // RestoreList tells apart from a group that is present but empty.
        RestoreList(lists[i], i < owned.size() ? &owned[i] : nullptr,
                    i < current.size() ? &current[i] : nullptr);
        UpdateSkin(lists[i], false);
    }
}

void SkinManager::RestoreList(SkinList& list, const std::string* owned,
                              const std::string* current) {
    // The texts come from the save file. A missing group (a save from before this list
    // existed) leaves the list as its content holds it, its first skin owned; a piece that names
    // no skin of the list is skipped and logged.
    if (owned == nullptr)
        return;
    const int count = list.Count();
    // Once a group exists it decides alone: skins owned by default lose the flag unless the text
    // names them.
    for (int k = 0; k < count; ++k)
        list.MutableSkin(k).AbleToUse = false;
    const std::vector<int> indices = SkinStrings::OwnedIndices(*owned, count);
    for (int index : indices)
        list.MutableSkin(index).AbleToUse = true;
    // An empty group means no pieces, so owning nothing is not logged as an error. Three pieces of
    // which two name skins give 2 against 3, and the warning follows.
    const std::size_t pieces = owned->empty() ? 0 : SkinStrings::Split(*owned, '-').size();
    if (indices.size() != pieces)
        Log::Warning("saved owned skins \"" + *owned + "\" of " + list.SkinID() +
                     ": pieces that name no skin were skipped");
    if (current == nullptr)
        return;
    const int index = SkinStrings::CurrentIndex(*current);
    // With four skins the indices 0 to 3 are accepted. The owned flags set above remain even when
    // the current skin is refused.
    if (index < 0 || index >= count) {
        Log::Warning("saved current skin \"" + *current + "\" of " + list.SkinID() +
                     " names no skin; the cursor stays");
        return;
    }
    // The pointer is moved first because the next call copies it; afterwards the skin shown and
    // the skin in use are the same.
    list.Player().SetPointer(index);
    list.Player().CopyPointerToSecondPointer();
}

bool SkinManager::SaveSkins() {
    if (skinsLists == nullptr || gameState == nullptr)
        return false;
    // The game state in memory is the truth: reloading the file here would turn a missing or
    // unreadable file into defaults that this save then made permanent.
    gameState->CurrentSkins = SkinStrings::CreateCurrentSkinsString(*skinsLists);
    gameState->OwnedSkins = SkinStrings::CreateOwnedSkinsString(*skinsLists);
    // Both texts are set before this one write, so they reach the file together. The result also
    // tells the caller whether saving worked.
    return gameState->Save();
}

void SkinManager::ResetSkins() {
    if (skinsLists == nullptr || gameState == nullptr)
        return;
    // The same raw text serves for both fields. LoadSkins then takes the usual restore path, which
    // brings the lists in memory into line with it and announces the achievable ones.
    const std::string raw = SkinStrings::CreateRawSkinString(*skinsLists);
    gameState->OwnedSkins = raw;
    gameState->CurrentSkins = raw;
    gameState->Save();
    LoadSkins();
}

}  // namespace tuvelo
