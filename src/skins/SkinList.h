#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "skins/Skin.h"

namespace tuvelo {

/// The skins of one changeable part. `Player()` is the cursor that everything reads the current
/// skin through (its pointer is the skin shown, its second pointer the skin in use); the inherited
/// generic cursor is a separate one that only `SkinManager::NextSkin` moves.
class SkinList : public BaseAssetList<Skin> {
public:
    using BaseAssetList<Skin>::Item;
    SkinList() { Enable(); }
    SkinList(std::string id, std::string skinId, SkinType type, std::vector<Skin> skins);
    SkinList(const SkinList& other);
    SkinList& operator=(const SkinList& other);

    const std::string& SkinID() const { return _skinID; }
    SkinType Type() const { return _type; }
    void SetType(SkinType type) { _type = type; }
    /// Takes part in restoring owned skins from the saved texts.
    bool IsAchievable() const { return _isAchievable; }
    void SetAchievable(bool value) { _isAchievable = value; }
    /// The group number of this list in the owned-skins text.
    std::int32_t Order() const { return _order; }
    void SetOrder(std::int32_t value) { _order = value; }

    ListPlayer<Skin>& Player() { return _player; }
    const ListPlayer<Skin>& Player() const { return _player; }
    /// The skin under `Player()`'s pointer.
    const Skin& CurrentSkin() const { return _player.Current(); }
    Skin& MutableSkin(int index) { return _list.at(static_cast<std::size_t>(index)); }

    std::vector<std::shared_ptr<const Sprite>> SkinListSprites() const;
    std::vector<std::int32_t> SkinListPrice() const;
    std::vector<bool> SkinListIsUsable() const;
    std::vector<bool> SkinListIsAchievableInChestRoom() const;
    /// The first skin with this ID, or none.
    const Skin* Item(const std::string& id) const;
    const std::vector<Skin>& Skins() const { return _list; }

    bool operator==(const SkinList& other) const { return _skinID == other._skinID; }

private:
    /// A fresh cursor over the skins at 0, without wrap-around.
    void Enable();

    std::string _skinID;
    SkinType _type = SkinType::COLOR;
    bool _isAchievable = true;
    ListPlayer<Skin> _player;
    std::int32_t _order = 0;
};

/// Every skin list of the game; its order is the group order of the saved skin texts.
class SkinsLists : public BaseAssetList<SkinList> {
public:
    using BaseAssetList<SkinList>::BaseAssetList;
    using BaseAssetList<SkinList>::Item;
    using BaseAssetList<SkinList>::SetItem;

    /// The first list with this skin ID, or none.
    SkinList* Item(const std::string& skinId);
    const SkinList* Item(const std::string& skinId) const;
    /// Replaces the first list with `list`'s skin ID; an absent ID changes nothing.
    void SetItem(const SkinList& list);
    std::vector<SkinList>& Lists() { return _list; }
    const std::vector<SkinList>& Lists() const { return _list; }
    void RemoveAt(int index);
    bool ContainID(const std::string& skinId) const { return Item(skinId) != nullptr; }
    /// True for none or an unknown skin ID; otherwise logs "ERROR: Skin list in {0} have same
    /// id!" with the position of the list already there.
    bool IsNullOrNew(const SkinList* list) const;
    void AddIfNotExist(const SkinList& list);
    /// Keeps the first list of each skin ID.
    void RemoveDuplicates();
};

}  // namespace tuvelo
