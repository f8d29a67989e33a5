#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "skins/SkinList.h"

namespace tuvelo {

class GameState;

/// The one skin manager: announces each list's current skin to the appliers, answers questions
/// about the catalogue and keeps the current and owned skins in the saved game.
class SkinManager : public MonoSingleton<SkinManager> {
public:
    /// The list with this skin ID now shows this skin; every applier hears every announcement.
    static Event<const std::string&, const Skin&> OnSkinUpdate;

    /// Set by the scene assembly; both outlive the manager.
    SkinsLists* skinsLists = nullptr;
    GameState* gameState = nullptr;

    /// Announces `list`'s current skin; with `save`, `list` first replaces the catalogue's list
    /// of the same skin ID.
    void UpdateSkin(const SkinList& list, bool save);
    void UpdateSkin(const std::string& listId);
    void NextSkin(const std::string& listId);
    /// Announces every list's current skin, in catalogue order.
    void ReloadSkins();
    bool IsInSkinID(const std::string& skinId) const;
    /// False with `outed` set to the first ID the catalogue lacks; true with it empty.
    bool IsInSkinID(const std::vector<std::string>& skinIds, std::string& outed) const;
    /// The ID of the list's current skin, or "" (with a warning) for an unknown list.
    std::string GetSkinListCurrentID(const std::string& skinListId) const;
    /// The template name of a GAME_OBJECT list's current skin (found by the list's asset ID).
    std::string GetCurrentSkin(const std::string& skinListId);

    /// Restores owned flags and cursors from the saved game's two texts.
    void LoadSkins();
    void WriteFromMemoryToGame(const std::vector<std::string>& owned,
                               const std::vector<std::string>& current);
    /// Writes both texts into the saved game in memory and saves it.
    bool SaveSkins();
    /// Every list back to its first skin, owned and current, saved.
    void ResetSkins();
    static bool IsStandardSkinString(const std::string&) { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HandleLevelLoaded(int) { ReloadSkins(); }
    void HandleSpecialLevelLoaded(const std::string&) { ReloadSkins(); }
    void RestoreList(SkinList& list, const std::string* owned, const std::string* current);

    Subscriptions _subs;
};

}  // namespace tuvelo
