#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "levels/store/LevelComponentList.h"

namespace tuvelo {

class LevelComponent;

/// One saved level: its placed components in saving order, and whether the link list may
/// repeat it.
struct LevelDetails {
    std::vector<LevelComponentSaveDetails> levelComponentsSaveDetails;
    bool dontUseThisLevelInLoop = false;

    bool Unloopable() const { return dontUseThisLevelInLoop; }
    int Count() const { return static_cast<int>(levelComponentsSaveDetails.size()); }
    /// None out of range.
    const LevelComponentSaveDetails* Item(int index) const;
    /// Every saved component with that ID.
    std::vector<LevelComponentSaveDetails> ItemsWithID(std::string_view id) const;
    void Add(const LevelComponent& levelComponent);
    /// Equal counts and every component equal to the one at the same position.
    bool Equals(const LevelDetails& details) const;
    bool operator==(const LevelDetails&) const = default;
};

/// A special level, kept by ID beside the numbered ones.
struct LevelID {
    std::string ID;
    LevelDetails Level;
    bool operator==(const LevelID&) const = default;
};

/// The numbered levels, level 1 at position 0.
using LevelsList = BaseAssetList<LevelDetails>;

/// The special levels.
class LevelIDList : public BaseAssetList<LevelID> {
public:
    using BaseAssetList<LevelID>::BaseAssetList;
    /// The first entry with that ID, or none.
    const LevelID* ItemByID(std::string_view id) const;
    LevelID* ItemByID(std::string_view id);
    /// False (logged "Duplicate id!") when the ID is taken; nothing is added then.
    bool Add(std::string id, LevelDetails level);
    using BaseAssetList<LevelID>::Add;
};

/// The played sequence that stretches a few designed levels into many: after the numbered
/// levels come the levels its entries name, round and round.
class LevelLinkList : public BaseAssetList<int> {
public:
    using BaseAssetList<int>::BaseAssetList;

    /// Not owned.
    const LevelsList* levelsList = nullptr;

    /// Its own entries plus the number of numbered levels.
    int Count() const override;
    /// Only values naming a numbered level are taken.
    bool SetItem(int index, int value) override;
    /// count / N rounds of N entries, each a random numbered level; then the unloopable levels
    /// leave (each logged "Remove: {i} th") and equal neighbours are broken up.
    void GenerateLevelsLinksList(int count);
    /// The level a played level index stands for: the numbered level below N; beyond, the
    /// entry (index - N) modulo the entries' real length, so any index maps inside the list.
    /// None for a negative index or when there are no numbered levels (logged).
    const LevelDetails* GetLevelDetails(int index) const;

private:
    int Levels() const { return levelsList != nullptr ? levelsList->Count() : 0; }
};

}  // namespace tuvelo
