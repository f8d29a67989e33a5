/*
 * Keeps each holder's tiles in order, works out centred slots for them and announces changes
 * through static events that all holders share, which is why each event carries an ID. `TryPush`
 * and `Remove` edit `list` first, then `Replace` rebuilds `tilePositions` and raises `Shift`, so
 * the slots are current before the add or remove events go out. A register maps IDs to live
 * holders: `Awake` enters a holder and `OnDestroy` takes it out.
 */
#include "match/holder/Holder.h"

#include <algorithm>

#include "core/GameManager.h"
#include "match/tiles/Tile.h"
#include "platform/Statics.h"
#include "platform/Transform.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {

Event<const std::string&, const TilePositions&> Holder::Shift;
Event<const std::string&> Holder::Add;
Event<const std::string&, Tile*> Holder::OnPush;
Event<const std::string&> Holder::Delete;
Event<const std::string&, Tile*> Holder::OnRemove;
Event<const std::string&> Holder::HolderEmpty;

namespace {
// A function-local static is built on first use, so the register does not depend on the
// initialisation order of other statics.
std::vector<std::pair<std::string, Holder*>>& Registry() {
    static std::vector<std::pair<std::string, Holder*>> holders;
    return holders;
}
StaticReset gReset{[] {
    Registry().clear();
    Holder::Shift.Clear();
    Holder::Add.Clear();
    Holder::OnPush.Clear();
    Holder::Delete.Clear();
    Holder::OnRemove.Clear();
    Holder::HolderEmpty.Clear();
}};
}  // namespace

// Keeps one entry per tile: a known tile gets its new position in place, a new one goes to the
// end.
void TilePositions::Set(Tile* tile, Vector3 position) {
    for (auto& [t, p] : _entries) {
        if (t == tile) {
            p = position;
            return;
        }
    }
    _entries.emplace_back(tile, position);
}

// The pointer leads into the vector, so a later `Clear` or an added entry invalidates it. Copy the
// value, as `GetCurrentPosition` does.
const Vector3* TilePositions::Find(const Tile* tile) const {
    for (const auto& [t, p] : _entries) {
        if (t == tile)
            return &p;
    }
    return nullptr;
}

Holder* Holder::Get(std::string_view holderID) {
    for (const auto& [key, holder] : Registry()) {
        if (key == holderID)
            return holder;
    }
    return nullptr;
}

Vector3 Holder::GetCurrentPosition(const Tile* tile) {
    for (const auto& [key, holder] : Registry()) {
        if (const Vector3* slot = holder->tilePositions.Find(tile))
            return *slot;
    }
    return Vector3::Zero();
}

const std::vector<std::pair<std::string, Holder*>>& Holder::Holders() {
    return Registry();
}

void Holder::Awake() {
    list.clear();
    auto& holders = Registry();
    for (auto& [key, holder] : holders) {
        if (key == id) {
            // Replacing in place keeps the order of `Holders()`. When the earlier holder is
            // destroyed later, `OnDestroy` compares pointers and leaves this entry alone.
            holder = this;
            return;
        }
    }
    holders.emplace_back(id, this);
}

void Holder::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &Holder::HandleNewState);
}

void Holder::OnDisable() {
    _subs.Clear();
}

void Holder::OnDestroy() {
    // The register keeps plain pointers; a destroyed holder must not stay reachable.
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

void Holder::HandleNewState(AppState newState) {
    if (newState != AppState::LOAD)
        return;
    // Cleared without events: `HolderEmpty` here would start the hint's delay in `HelpController`.
    list.clear();
    // The last level's tiles are about to go; their slots go with them.
    tilePositions.Clear();
}

bool Holder::TryPush(Tile& tile) {
    auto it = std::find(list.begin(), list.end(), &tile);
    if (it != list.end()) {
        list.erase(it);
        // The layout comes before the events, so handlers of `OnRemove` and `Delete` already see
        // the shortened list and its slots.
        Replace();
        OnRemove.Raise(id, &tile);
        Delete.Raise(id);
        if (list.empty())
            HolderEmpty.Raise(id);
        return true;
    }
    // Tested after the search above, so a full holder can still give back a tile it holds.
    if (IsFull())
        return false;
    list.push_back(&tile);
    Replace();
    Add.Raise(id);
    OnPush.Raise(id, &tile);
    return true;
}

// Leaves out `Delete` and `HolderEmpty`, so neither the word-change handlers of the tile
// controllers nor the hint are triggered. `Shift` still goes out through `Replace`.
void Holder::Remove(Tile& tile) {
    auto it = std::find(list.begin(), list.end(), &tile);
    if (it == list.end())
        return;
    list.erase(it);
    Replace();
    OnRemove.Raise(id, &tile);
}

// Rebuilds all slots from `list`, so a tile no longer listed loses its slot. `ClearBox` does not
// call this and leaves the old slots standing until the next layout or LOAD.
void Holder::Replace() {
    tilePositions.Clear();
    const int n = static_cast<int>(list.size());
    // A `lineCapacity` of 0 would otherwise divide by zero below.
    const int lines = std::max(lineCapacity, 1);
    const Vector3 c = center != nullptr ? center->Position() : Vector3::Zero();
    const float h = horizontalDistance;
    // A count that fills its rows exactly gives one extra, empty row: 10 tiles at 10 per line make
    // 2 rows, the second with m = 0, and the inner loop skips it.
    const int rows = n / lines + 1;
    for (int i = 0; i < rows; ++i) {
        const int m = std::min(n - i * lines, lines);
        for (int k = 0; k < m; ++k) {
            // Centres the row on x = 0. With h = 1, three tiles stand at -1, 0, 1 and four at
            // -1.5, -0.5, 0.5, 1.5. `HolderSlots::PlaceX` repeats this formula, so change both
            // together or the plates no longer lie under the tiles.
            const float x = h * static_cast<float>(k - m / 2) + (m % 2 == 0 ? h / 2 : 0.0f);
            const float z = verticalDistance * static_cast<float>(i) + c.z;
            tilePositions.Set(list[static_cast<std::size_t>(i * lines + k)], {x, c.y, z});
        }
    }
    Shift.Raise(id, tilePositions);
}

Routine Holder::WaitAndRemoveAll() {
    while (true) {
        if (list.empty()) {
            HolderEmpty.Raise(id);
            co_return;
        }
        // Takes the current front on each pass instead of keeping an iterator, because the list
        // can change during the wait.
        Tile* first = list.front();
        first->Choose(first->HolderID());
        co_await WaitForSeconds(0.1f);
    }
}

std::vector<std::string> Holder::GetCurrentWord() const {
    std::vector<std::string> word;
    word.reserve(list.size());
    for (const Tile* tile : list)
        word.push_back(ToLowerAscii(tile->ID()));
    return word;
}

Tile* Holder::operator[](int index) const {
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace tuvelo
