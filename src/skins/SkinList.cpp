/*
 * Keeps the skins of one part together with a cursor of their own, and searches and edits the
 * catalogue of such lists. Constructors and assignment go through Enable(), which builds the
 * cursor over the object's own skins. Catalogue lookups go by SkinID() and scan from the front, so
 * the first match wins where IDs repeat.
 */
#include "skins/SkinList.h"

#include "platform/Log.h"

namespace tuvelo {

SkinList::SkinList(std::string id, std::string skinId, SkinType type, std::vector<Skin> skins)
    : BaseAssetList<Skin>(std::move(id), std::move(skins)),
      _skinID(std::move(skinId)),
      _type(type) {
    Enable();
}

SkinList::SkinList(const SkinList& other)
    : BaseAssetList<Skin>(other),
      _skinID(other._skinID),
      _type(other._type),
      _isAchievable(other._isAchievable),
      _order(other._order) {
    // The cursor is built anew over this object's skins, not taken from the other list. Enable()
    // starts it at 0, so both pointers must be carried over afterwards; in the reverse order the
    // copy would lose its current skin.
    Enable();
    _player.SetPointer(other._player.Pointer());
    _player.SetSecondPointer(other._player.SecondPointer());
}

SkinList& SkinList::operator=(const SkinList& other) {
    if (this != &other) {
        BaseAssetList<Skin>::operator=(other);
        _skinID = other._skinID;
        _type = other._type;
        _isAchievable = other._isAchievable;
        _order = other._order;
        Enable();
        _player.SetPointer(other._player.Pointer());
        _player.SetSecondPointer(other._player.SecondPointer());
    }
    return *this;
}

void SkinList::Enable() {
    OnEnable();
    _player = ListPlayer<Skin>(_list, 0, true, false);
}

// This and the three getters below walk the skins in list order, so index k in each result
// describes the same skin. An empty list gives an empty result.
std::vector<std::shared_ptr<const Sprite>> SkinList::SkinListSprites() const {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (const Skin& s : _list)
        out.push_back(s.SkinListSprite());
    return out;
}

std::vector<std::int32_t> SkinList::SkinListPrice() const {
    std::vector<std::int32_t> out;
    for (const Skin& s : _list)
        out.push_back(s.Price());
    return out;
}

std::vector<bool> SkinList::SkinListIsUsable() const {
    std::vector<bool> out;
    for (const Skin& s : _list)
        out.push_back(s.AbleToUse);
    return out;
}

std::vector<bool> SkinList::SkinListIsAchievableInChestRoom() const {
    std::vector<bool> out;
    for (const Skin& s : _list)
        out.push_back(s.AchievableInChestRoom);
    return out;
}

// The pointer leads into the list's own storage and holds until the skins are replaced or moved.
const Skin* SkinList::Item(const std::string& id) const {
    for (const Skin& s : _list) {
        if (s.ID == id)
            return &s;
    }
    return nullptr;
}

SkinList* SkinsLists::Item(const std::string& skinId) {
    for (SkinList& list : _list) {
        if (list.SkinID() == skinId)
            return &list;
    }
    return nullptr;
}

const SkinList* SkinsLists::Item(const std::string& skinId) const {
    // The search itself changes nothing, so the const overload can share it; the result becomes
    // const again on return.
    return const_cast<SkinsLists*>(this)->Item(skinId);
}

void SkinsLists::SetItem(const SkinList& list) {
    // A caller may pass a list that already lives in the catalogue; found is then that very object
    // and there is nothing to copy.
    if (SkinList* found = Item(list.SkinID()); found != nullptr && found != &list)
        *found = list;
}

void SkinsLists::RemoveAt(int index) {
    if (index >= 0 && index < Count())
        _list.erase(_list.begin() + index);
}

bool SkinsLists::IsNullOrNew(const SkinList* list) const {
    if (list == nullptr)
        return true;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (_list[i].SkinID() == list->SkinID()) {
            Log::Raw(LogLevel::Error,
                     "ERROR: Skin list in " + std::to_string(i) + " have same id!");
            return false;
        }
    }
    return true;
}

void SkinsLists::AddIfNotExist(const SkinList& list) {
    // The address of a reference is not null, so what passes here is a list whose skin ID is new.
    if (IsNullOrNew(&list))
        _list.push_back(list);
}

void SkinsLists::RemoveDuplicates() {
    Log::Info("Remove duplicate!");
    for (std::size_t i = 0; i < _list.size(); ++i) {
        // Runs from the back so that an erase shifts only entries already checked. j is compared
        // before it is decremented, so the body sees size - 1 down to i + 1. With A B A A and i =
        // 0, positions 3 and 2 are erased, B at 1 stays, and A B is left.
        for (std::size_t j = _list.size(); j-- > i + 1;) {
            if (_list[j].SkinID() == _list[i].SkinID())
                _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

}  // namespace tuvelo
