#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tuvelo {

/// How many tiles of each ID: a small map that keeps its IDs in the order they were first added.
/// Words have a dozen distinct tiles at most, so a flat list beats a hash map here.
class TileCounts {
public:
    using Entry = std::pair<std::string, int>;

    /// The count of `id`; 0 when absent.
    int Get(std::string_view id) const;
    bool Contains(std::string_view id) const { return FindIndex(id) >= 0; }
    /// Adds `amount` to the count of `id`, appending the ID when new.
    void Add(std::string_view id, int amount = 1);
    void Set(std::string_view id, int count);
    bool Remove(std::string_view id);

    int Size() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    bool operator==(const TileCounts& other) const = default;

private:
    int FindIndex(std::string_view id) const;
    std::vector<Entry> _entries;
};

/// The number of occurrences of each distinct tile ID of the list, in order of first occurrence
/// (IDs are compared exactly, not lowered).
TileCounts ExtractIDCount(std::span<const std::string> tileIDs);

}  // namespace tuvelo
