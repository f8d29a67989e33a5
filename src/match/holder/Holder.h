#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace tuvelo {

class Tile;
class Transform;

/// Slot positions by tile, in the order the holder lists its tiles.
class TilePositions {
public:
    using Entry = std::pair<Tile*, Vector3>;

    void Set(Tile* tile, Vector3 position);
    /// None for a tile without a slot here.
    const Vector3* Find(const Tile* tile) const;
    bool Contains(const Tile* tile) const { return Find(tile) != nullptr; }
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

/// One participant's row (or rows) of slots in front of the camera. It keeps its tiles in the
/// order they were chosen, lays out their slots, and tells every change through its events.
/// Holders register by ID when they are created; a later holder with the same ID replaces the
/// earlier one.
class Holder : public Component {
public:
    /// "player holder" or "ai holder".
    std::string id;
    int count = 0;  ///< kept for the editor; nothing reads it
    /// World units between two rows, along z.
    float verticalDistance = 1;
    /// World units between two neighbouring slots, along x.
    float horizontalDistance = 1;
    /// The most tiles it takes.
    int capacity = 10;
    /// Slots per row, at least 1.
    int lineCapacity = 10;
    /// Gives the height (y) and depth (z) of the first row; rows are centred on x = 0.
    Transform* center = nullptr;
    /// Slot positions from the last layout.
    TilePositions tilePositions;
    /// The tiles held, in the order they were added.
    std::vector<Tile*> list;

    // Every one carries the holder's ID first.
    static Event<const std::string&, const TilePositions&> Shift;  ///< the slots were re-laid
    static Event<const std::string&> Add;                          ///< a tile was added
    static Event<const std::string&, Tile*> OnPush;                ///< the tile that was added
    static Event<const std::string&> Delete;                       ///< a tile was taken back
    static Event<const std::string&, Tile*> OnRemove;              ///< the tile taken back
    static Event<const std::string&> HolderEmpty;                  ///< emptied by taking tiles back

    /// None for an ID no holder has.
    static Holder* Get(std::string_view holderID);
    /// The tile's slot in the first holder that has one for it; zero when none has.
    static Vector3 GetCurrentPosition(const Tile* tile);
    /// Every holder by ID, in the order they first registered.
    static const std::vector<std::pair<std::string, Holder*>>& Holders();

    /// Takes the tile back when it holds it, else appends it unless full. False (and nothing
    /// happens) only when it is full.
    bool TryPush(Tile& tile);
    /// Takes a held tile out and re-lays the slots, raising only `OnRemove`.
    void Remove(Tile& tile);
    /// Lays out the slots and raises `Shift`.
    void Replace();
    /// Chooses its first tile back every 0.1 seconds until it is empty, then `HolderEmpty`.
    Routine WaitAndRemoveAll();
    /// Forgets its tiles without events (their word was submitted and they remove themselves).
    void ClearBox() { list.clear(); }
    /// The lowered tile IDs in order: the word as the dictionary reads it.
    std::vector<std::string> GetCurrentWord() const;
    /// None out of range.
    Tile* operator[](int index) const;
    const std::string& ID() const { return id; }
    bool IsFull() const { return static_cast<int>(list.size()) >= capacity; }

    void HandleNewState(AppState newState);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
