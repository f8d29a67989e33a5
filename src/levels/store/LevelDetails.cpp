/*
 * Holds the contents of levels and decides which level a number means. A level is an ordered list
 * of component records; special levels are found by unique ID. Numbers past the designed levels
 * run through a list of links, each the index of a designed level, which is generated at random
 * and then repeated for as long as numbers grow.
 */
#include "levels/store/LevelDetails.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"

namespace tuvelo {

const LevelComponentSaveDetails* LevelDetails::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &levelComponentsSaveDetails[static_cast<std::size_t>(index)];
}

std::vector<LevelComponentSaveDetails> LevelDetails::ItemsWithID(std::string_view id) const {
    std::vector<LevelComponentSaveDetails> found;
    for (const auto& d : levelComponentsSaveDetails) {
        if (d.ID == id)
            found.push_back(d);
    }
    return found;
}

void LevelDetails::Add(const LevelComponent& levelComponent) {
    levelComponentsSaveDetails.emplace_back(levelComponent);
}

bool LevelDetails::Equals(const LevelDetails& details) const {
    if (Count() != details.Count())
        return false;
    // Records are compared place by place, so the same components in another order make a
    // different level.
    for (int i = 0; i < Count(); ++i) {
        if (!Item(i)->Equals(*details.Item(i)))
            return false;
    }
    return true;
}

const LevelID* LevelIDList::ItemByID(std::string_view id) const {
    for (const LevelID& l : Items()) {
        if (l.ID == id)
            return &l;
    }
    return nullptr;
}

// Gives write access to the entry. Changing its ID here bypasses the duplicate check in Add, so
// the caller must check first.
LevelID* LevelIDList::ItemByID(std::string_view id) {
    for (LevelID& l : _list) {
        if (l.ID == id)
            return &l;
    }
    return nullptr;
}

bool LevelIDList::Add(std::string id, LevelDetails level) {
    if (ItemByID(id) != nullptr) {
        Log::Error("Duplicate id!");
        return false;
    }
    BaseAssetList<LevelID>::Add(LevelID{std::move(id), std::move(level)});
    return true;
}

int LevelLinkList::Count() const {
    // With 10 designed levels and 20 links this is 30.
    return static_cast<int>(_list.size()) + Levels();
}

bool LevelLinkList::SetItem(int index, int value) {
    // A link must name a designed level, so the value has to lie from 0 to one below their number.
    if (value < 0 || value >= Levels())
        return false;
    return BaseAssetList<int>::SetItem(index, value);
}

void LevelLinkList::GenerateLevelsLinksList(int count) {
    const int n = Levels();
    _list.clear();
    OnEnable();
    if (n == 0) {
        Log::Warning("GenerateLevelsLinksList: there are no numbered levels to link");
        return;
    }
    // Whole rounds only: 25 links asked for with 10 levels gives 20, and fewer than 10 gives none.
    // Each draw is independent, so a round may repeat a level or miss one.
    for (int round = 0; round < count / n; ++round) {
        for (int k = 0; k < n; ++k)
            _list.push_back(Random::Range(0, n));
    }
    // Runs from the end so that an erase shifts only entries already checked.
    for (std::size_t i = _list.size(); i-- > 0;) {
        if (levelsList->Item(_list[i]).Unloopable()) {
            Log::InfoInEditor("Remove: " + std::to_string(i) + " th");
            _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Starts at 1 because the swap needs an earlier neighbour. In 3, 5, 5, 2 the pair is found at
    // 1 and swapping with place 0 gives 5, 3, 5, 2.
    for (std::size_t i = 1; i + 1 < _list.size(); ++i) {
        if (_list[i] == _list[i + 1]) {
            Log::WarningInEditor("Same in sequence found at: " + std::to_string(i));
            std::swap(_list[i], _list[i - 1]);
        }
    }
}

const LevelDetails* LevelLinkList::GetLevelDetails(int index) const {
    const int n = Levels();
    if (n == 0 || index < 0) {
        Log::Error("GetLevelDetails(" + std::to_string(index) + "): " +
                   (n == 0 ? "there are no numbered levels" : "no level has a negative index"));
        return nullptr;
    }
    if (index < n) {
        Log::InfoInEditor("Level " + std::to_string(index + 1) + " Loaded!");
        return &levelsList->Items()[static_cast<std::size_t>(index)];
    }
    // Beyond the designed levels: the link entries, round and round; without links, the
    // designed levels again.
    const int links = static_cast<int>(_list.size());
    // With 10 levels and 4 links, index 23 uses link (23 - 10) % 4 = 1; without links it is level
    // 23 % 10 = 3.
    const int linked = links > 0 ? _list[static_cast<std::size_t>((index - n) % links)] : index % n;
    // Links are stored numbers and may outlast the levels they name if the levels list has shrunk
    // since.
    if (linked < 0 || linked >= n) {
        Log::Error("level link " + std::to_string(linked) + " names no numbered level");
        return nullptr;
    }
    Log::InfoInEditor("level " + std::to_string(index + 1) + " is level " +
                      std::to_string(linked + 1));
    return &levelsList->Items()[static_cast<std::size_t>(linked)];
}

}  // namespace tuvelo
