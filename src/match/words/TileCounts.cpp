/*
 * Keeps the counts in a flat list of ID and count pairs that FindIndex scans from the front.
 * Changes look the ID up first, so an ID holds one entry and new IDs go to the end.
 */
#include "match/words/TileCounts.h"

namespace tuvelo {

int TileCounts::FindIndex(std::string_view id) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].first == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TileCounts::Get(std::string_view id) const {
    const int index = FindIndex(id);
    return index < 0 ? 0 : _entries[static_cast<std::size_t>(index)].second;
}

// A sum of zero or below stays as an entry; only Remove takes one out.
void TileCounts::Add(std::string_view id, int amount) {
    const int index = FindIndex(id);
    if (index < 0) {
        _entries.emplace_back(std::string(id), amount);
    } else {
        _entries[static_cast<std::size_t>(index)].second += amount;
    }
}

void TileCounts::Set(std::string_view id, int count) {
    const int index = FindIndex(id);
    if (index < 0) {
        _entries.emplace_back(std::string(id), count);
    } else {
        _entries[static_cast<std::size_t>(index)].second = count;
    }
}

bool TileCounts::Remove(std::string_view id) {
    const int index = FindIndex(id);
    if (index < 0) {
        return false;
    }
    // Erasing shifts later entries down, so the order of first adding survives.
    _entries.erase(_entries.begin() + index);
    return true;
}

// The list B, A, B gives B 2, then A 1.
TileCounts ExtractIDCount(std::span<const std::string> tileIDs) {
    TileCounts counts;
    for (const std::string& id : tileIDs) {
        counts.Add(id);
    }
    return counts;
}

}  // namespace tuvelo
