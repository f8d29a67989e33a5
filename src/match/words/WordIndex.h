#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "core/lists/IDList.h"
#include "match/words/TileCounts.h"
#include "match/words/Words.h"

namespace tuvelo {

/// Tile ID to position in an alphabet (a repeated ID stands at its first position), and back.
class AlphabetTable {
public:
    void Fill(const IDList& alphabet);
    void Clear();
    bool Empty() const { return _positions.empty(); }
    /// The position of a tile ID, or -1.
    int PositionOf(std::string_view id) const {
        if (id.size() == 1 && !_bytePosition.empty()) {
            return _bytePosition[static_cast<unsigned char>(id[0])];
        }
        auto it = _positions.find(id);
        return it == _positions.end() ? -1 : it->second;
    }
    /// The alphabet, position by position.
    const std::vector<std::string>& IDs() const { return _ids; }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::vector<std::string> _ids;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> _positions;
    std::vector<int> _bytePosition;  // single-character IDs, for the search's hot path
};

/// The words of one length, grouped by the multiset of their tiles: a group's key is the sorted
/// two-digit alphabet positions of its tiles, so all orderings of the same tiles share a group.
/// The position table is shared by every index (all of them must use the same alphabet).
class WordIndex : public BaseAssetList<Words> {
public:
    /// Index keys write positions as two digits.
    static constexpr int kMaxAlphabet = 100;

    /// The compact form of one group that the word search tests: which alphabet positions it
    /// uses (a bit each; a group of fewer than 3 distinct tiles also sets bit 127, which no field
    /// sets, so it never qualifies) and how many of each.
    struct SearchGroup {
        std::uint64_t maskLow = 0;
        std::uint64_t maskHigh = 0;
        std::uint32_t first = 0;  // into SearchData::position / need
        std::uint32_t size = 0;
    };
    struct SearchData {
        std::vector<SearchGroup> groups;
        std::vector<std::uint8_t> position;
        std::vector<std::int32_t> need;
    };

    using BaseAssetList<Words>::BaseAssetList;

    /// Editor action: adds every word of `idList` with `wordNumbers` tiles to the group of its
    /// key (new groups go at the end, a word stands in its group once). Needs the position table;
    /// without it nothing changes and the error line is written.
    void GenerateIndexes();
    /// Fills the shared position table from `alphabets` (the first position of an ID counts). An
    /// alphabet above 100 entries is refused with an error, leaving the table as it was.
    void FillAlphabetIndices();

    /// The index key of a word text (tile IDs joined by "."); "" with an error line when the
    /// table is empty or a tile is not in it.
    static std::string ConvertToIndex(std::string_view word);
    /// The tile counts of an index key, in key order; unreadable pairs are skipped with the
    /// editor-only line "Bad Entry: " + pair.
    static TileCounts StringToDictionary(std::string_view key);
    /// Writes "Fill The Indices First!(With inspector button)" as an error.
    static void LogError();

    /// The tile counts of group `i`, computed once and cached (the same object every call);
    /// empty counts for a position out of range.
    const TileCounts& GetAt(int i);
    /// A random word of group `i` ("" out of range).
    const std::string& GetWordAt(int i);
    int WordNumbers() const { return wordNumbers; }

    /// Fills the position table from this index when it is empty; answers whether it is filled.
    bool EnsureAlphabetIndices();
    /// The groups in the search's compact form, rebuilt when the groups or the table change.
    const SearchData& GetSearchData();
    /// Builds that form ahead, as it will be once the table is filled from `alphabet` (a loader
    /// does it while reading files side by side; it touches nothing shared).
    void PrepareSearchData(const IDList& alphabet);

    /// Bytes the groups, their words and the search's compact form hold.
    std::size_t MemoryBytes() const;

    /// Replaces the groups (a loader's job); the cursor starts at 0.
    void SetGroups(std::vector<Words> groups);
    bool SetItem(int index, Words value) override;
    void Add(Words item) override;

    static bool HasAlphabetIndices() { return !_table.Empty(); }
    /// The position of a tile ID in the table, or -1.
    static int PositionOf(std::string_view id) { return _table.PositionOf(id); }
    /// The table's alphabet, position by position.
    static const std::vector<std::string>& TableAlphabet() { return _table.IDs(); }
    /// Changes whenever the table is filled or emptied.
    static std::uint64_t TableVersion() { return _tableVersion; }
    /// Empties the shared table (a new scene, a test).
    static void ClearAlphabetIndices();

    /// The alphabet that keys refer to; not owned.
    const IDList* alphabets = nullptr;
    /// The word list that `GenerateIndexes` reads; not owned.
    const IDList* idList = nullptr;
    /// The word length, in tiles, of this index.
    int wordNumbers = 0;

private:
    void BuildSearchData(const AlphabetTable& table);

    static inline AlphabetTable _table;
    /// Bumped whenever the table changes, so derived data knows to rebuild.
    static inline std::uint64_t _tableVersion = 1;  // 0 marks data built ahead

    /// Run-time cache: index key to tile counts; never stored.
    std::unordered_map<std::string, TileCounts> dictionary;
    SearchData _search;
    bool _searchValid = false;
    std::uint64_t _searchVersion = 0;          // the table version it was built for, if any
    std::vector<std::string> _searchAlphabet;  // the alphabet it was built over
};

/// A list asset of word indexes; not owned.
class WordIndexList : public BaseAssetList<WordIndex*> {
public:
    using BaseAssetList<WordIndex*>::BaseAssetList;
};

}  // namespace tuvelo
