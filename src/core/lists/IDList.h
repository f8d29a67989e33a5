#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"

namespace tuvelo {

/// One accepted ID of an ID filter.
class Acceptable {
public:
    Acceptable() = default;
    /// `isPattern` is accepted for the editor's sake and not kept: IDs match exactly.
    explicit Acceptable(std::string id, bool isPattern = false) : _validID(std::move(id)) {
        static_cast<void>(isPattern);
    }

    const std::string& ValidID() const { return _validID; }
    std::string ToString() const { return _validID; }
    bool operator==(const Acceptable& other) const = default;

private:
    std::string _validID;
};

/// A list asset of IDs: the alphabet of tile IDs, a word list, a filter of level components.
class IDList : public BaseAssetList<Acceptable> {
public:
    using BaseAssetList<Acceptable>::BaseAssetList;
    IDList(std::string listId, std::vector<std::string> ids);

    /// Whether an entry has exactly this ID.
    bool IsValid(std::string_view id) const;
};

/// An ID filter: its own list of accepted IDs, or an ID list asset when `useIDList` is set.
class Acceptables {
public:
    bool IsValid(std::string_view id) const;
    /// Answers as `IsValid`: IDs match exactly, there are no patterns.
    bool IsMatch(std::string_view id) const { return IsValid(id); }

    bool useIDList = false;
    std::vector<Acceptable> list;
    /// Not owned; a missing list accepts nothing.
    const IDList* idList = nullptr;
};

/// The characters of one word, in order, and their count. Nothing in the game reads it.
struct Index {
    explicit Index(std::string_view word) : chars(word.begin(), word.end()) {
        count = static_cast<int>(chars.size());
    }

    std::vector<char> chars;
    int count = 0;
};

}  // namespace tuvelo
