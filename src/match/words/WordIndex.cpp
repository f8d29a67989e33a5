/*
 * Groups words by the tiles they use, so that anagrams share a key, and prepares those groups for
 * a fast search. Keys can be neither written nor read until the position table, shared by the
 * indexes, is filled. Generating turns words into keys and sorts them into groups; reading a key
 * back gives tile counts, cached by key. For the search, groups are flattened into bit masks and
 * needed amounts. That form is rebuilt on demand, after an edit of the groups or when the table
 * has moved to another alphabet.
 */
#include "match/words/WordIndex.h"

#include <algorithm>
#include <array>

#include "match/words/WordText.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace tuvelo {

namespace {

// `GetAt` returns a reference, so its empty answer has to outlive the call.
const TileCounts kNoCounts;
const std::string kNoWord;

StaticReset gResetTable{[] { WordIndex::ClearAlphabetIndices(); }};

/// The position written in a key pair, or -1 when the pair is not two digits.
int PairValue(char high, char low) {
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        return -1;
    }
    // "07" gives 7 and "99" gives 99, the highest position a pair can name.
    return (high - '0') * 10 + (low - '0');
}

}  // namespace

void AlphabetTable::Fill(const IDList& alphabet) {
    Clear();
    // One slot for each byte value, so a single-character lookup needs no bounds check; -1 marks a
    // byte that is no tile.
    _bytePosition.assign(256, -1);
    for (int i = 0; i < alphabet.Count(); ++i) {
        const std::string& id = alphabet.Item(i).ValidID();
        _ids.push_back(id);
        // `emplace` refuses a repeated ID, while `_ids` still takes it to stay in step with the
        // alphabet. For A, B, A the ID at position 2 is A, but A is looked up as 0.
        if (_positions.emplace(id, i).second && id.size() == 1) {
            _bytePosition[static_cast<unsigned char>(id[0])] = i;
        }
    }
}

void AlphabetTable::Clear() {
    _ids.clear();
    _positions.clear();
    _bytePosition.clear();
}

void WordIndex::ClearAlphabetIndices() {
    _table.Clear();
    ++_tableVersion;
}

void WordIndex::FillAlphabetIndices() {
    if (alphabets == nullptr) {
        Log::Error("word index \"" + ID() + "\": no alphabet is set");
        return;
    }
    // Position 100 would write its tens as '0' + 10, which is ':' and which `PairValue` refuses.
    if (alphabets->Count() > kMaxAlphabet) {
        Log::Error("word index \"" + ID() + "\": its alphabet \"" + alphabets->ID() + "\" holds " +
                   std::to_string(alphabets->Count()) + " tile IDs; index keys hold at most " +
                   std::to_string(kMaxAlphabet));
        return;
    }
    _table.Fill(*alphabets);
    ++_tableVersion;
}

bool WordIndex::EnsureAlphabetIndices() {
    // A filled table is kept as it is, even if this index points to another alphabet.
    if (!HasAlphabetIndices()) {
        FillAlphabetIndices();
    }
    return HasAlphabetIndices();
}

void WordIndex::LogError() {
    Log::Error("Fill The Indices First!(With inspector button)");
}

std::string WordIndex::ConvertToIndex(std::string_view word) {
    if (!HasAlphabetIndices()) {
        LogError();
        return {};
    }
    std::vector<std::string_view> pieces;
    SplitWordInto(word, WordSplit{true, '.'}, pieces);
    std::vector<int> positions;
    positions.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        const int position = PositionOf(piece);
        if (position < 0) {
            Log::Error("word index: the word \"" + std::string(word) + "\" has the tile \"" +
                       std::string(piece) + "\", which is not in the alphabet");
            return {};
        }
        positions.push_back(position);
    }
    // Sorting makes the key independent of tile order. With A at 0, C at 2 and T at 19, "C.A.T"
    // gives 2, 0, 19, sorted 0, 2, 19, so the key is "000219", the same as for "A.C.T".
    std::sort(positions.begin(), positions.end());
    std::string key;
    key.reserve(positions.size() * 2);
    for (int position : positions) {
        key += static_cast<char>('0' + position / 10);
        key += static_cast<char>('0' + position % 10);
    }
    return key;
}

TileCounts WordIndex::StringToDictionary(std::string_view key) {
    TileCounts counts;
    // Written as `i + 1 < size` so that an empty key cannot underflow; the odd last character of a
    // key such as "00021" is ignored.
    for (std::size_t i = 0; i + 1 < key.size(); i += 2) {
        const int position = PairValue(key[i], key[i + 1]);
        if (position < 0 || position >= static_cast<int>(TableAlphabet().size())) {
            Log::ErrorInEditor("Bad Entry: " + std::string(key.substr(i, 2)));
            continue;
        }
        counts.Add(TableAlphabet()[static_cast<std::size_t>(position)]);
    }
    return counts;
}

const TileCounts& WordIndex::GetAt(int i) {
    // Comes before the key is read, since an empty table would turn away each pair as a bad entry.
    EnsureAlphabetIndices();
    if (i < 0 || i >= Count()) {
        return kNoCounts;
    }
    const std::string& key = Item(i).id;
    // Cached by key text and not by group number, so replaced or added groups cannot pick up each
    // other's counts. References into an `unordered_map` survive later insertions, which keeps
    // earlier answers valid.
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        it = dictionary.emplace(key, StringToDictionary(key)).first;
    }
    return it->second;
}

const std::string& WordIndex::GetWordAt(int i) {
    EnsureAlphabetIndices();
    if (i < 0 || i >= Count()) {
        return kNoWord;
    }
    return Item(i).GetRandom();
}

void WordIndex::GenerateIndexes() {
    if (idList == nullptr) {
        Log::Error("word index \"" + ID() + "\": no word list is set");
        return;
    }
    if (!HasAlphabetIndices()) {
        LogError();
        return;
    }
    // Starts from the groups already present, so a second run extends them and does not add groups
    // with the same key.
    std::unordered_map<std::string, int> groupOf;
    for (int g = 0; g < Count(); ++g) {
        groupOf.emplace(_list[static_cast<std::size_t>(g)].id, g);
    }
    for (const Acceptable& entry : idList->Items()) {
        const std::string& word = entry.ValidID();
        // Counts splitters plus one, so "C.A.T" is 3 tiles and an empty text is 1. This drops
        // words of other lengths before a key is built for them.
        if (CountPieces(word, '.') != static_cast<std::size_t>(wordNumbers)) {
            continue;
        }
        std::string key = ConvertToIndex(word);
        if (key.empty()) {
            continue;  // reported by ConvertToIndex
        }
        // `Count()` is read before the group is appended, so it is the number the new group will
        // get: with two groups present, the key maps to 2. The map keeps its own copy of the key,
        // which leaves the original free to be moved into the list.
        auto [it, added] = groupOf.emplace(key, Count());
        if (added) {
            _list.emplace_back(std::move(key), word);
        } else {
            _list[static_cast<std::size_t>(it->second)].Add(word);
        }
    }
    _searchValid = false;
}

void WordIndex::SetGroups(std::vector<Words> groups) {
    _list = std::move(groups);
    OnEnable();
    _searchValid = false;
}

bool WordIndex::SetItem(int index, Words value) {
    // Edits must pass through here or `Add`, or the search would go on testing the old groups.
    _searchValid = false;
    return BaseAssetList<Words>::SetItem(index, std::move(value));
}

void WordIndex::Add(Words item) {
    _searchValid = false;
    BaseAssetList<Words>::Add(std::move(item));
}

std::size_t WordIndex::MemoryBytes() const {
    auto text = [](const std::string& s) {
        return s.capacity() > 15 ? s.capacity() + 1 : 0;  // beyond the short-string buffer
    };
    // Capacity is counted, not size, since reserved room is held too. `sizeof` already covers
    // short strings, so `text` adds only what lies outside the object.
    std::size_t bytes = _list.capacity() * sizeof(Words);
    for (const Words& group : _list) {
        bytes += text(group.id) + group.words.capacity() * sizeof(std::string);
        for (const std::string& word : group.words) {
            bytes += text(word);
        }
    }
    bytes += _search.groups.capacity() * sizeof(SearchGroup) + _search.position.capacity() +
             _search.need.capacity() * sizeof(std::int32_t);
    return bytes;
}

const WordIndex::SearchData& WordIndex::GetSearchData() {
    if (_searchValid && _searchVersion == _tableVersion) {
        return _search;
    }
    // Compares the alphabets themselves, so refilling the table with the same IDs costs no rebuild
    // although its version changed. An empty alphabet never matches here.
    if (_searchValid && !_searchAlphabet.empty() && _searchAlphabet == _table.IDs()) {
        _searchVersion = _tableVersion;  // built ahead over the very alphabet now in the table
        return _search;
    }
    BuildSearchData(_table);
    _searchVersion = _tableVersion;
    return _search;
}

void WordIndex::PrepareSearchData(const IDList& alphabet) {
    // The scratch counts and masks have room for 100 positions. On refusal the old state stays,
    // and `GetSearchData` builds the form when it is needed.
    if (alphabet.Count() > kMaxAlphabet || alphabet.Count() == 0) {
        return;
    }
    AlphabetTable table;
    table.Fill(alphabet);
    BuildSearchData(table);
    // The table version starts at 1 and only rises, so 0 forces the comparison of alphabets on
    // first use.
    _searchVersion = 0;  // not yet known to match the shared table
}

void WordIndex::BuildSearchData(const AlphabetTable& table) {
    _search.groups.clear();
    _search.position.clear();
    _search.need.clear();
    _search.groups.reserve(_list.size());
    const std::vector<std::string>& ids = table.IDs();
    std::array<std::int32_t, kMaxAlphabet> counts{};
    for (const Words& group : _list) {
        SearchGroup compact;
        compact.first = static_cast<std::uint32_t>(_search.position.size());
        // The same reading as StringToDictionary, by position: a tile ID stands at the first
        // position the table gives it.
        const std::string& key = group.id;
        for (std::size_t i = 0; i + 1 < key.size(); i += 2) {
            const int position = PairValue(key[i], key[i + 1]);
            if (position < 0 || position >= static_cast<int>(ids.size())) {
                continue;
            }
            // Cannot be -1, as the ID comes from this same table. Mapping to the first position
            // matches how the search counts its tiles.
            const int tile = table.PositionOf(ids[static_cast<std::size_t>(position)]);
            if (counts[static_cast<std::size_t>(tile)]++ == 0) {
                _search.position.push_back(static_cast<std::uint8_t>(tile));
                (tile < 64 ? compact.maskLow : compact.maskHigh) |= std::uint64_t{1} << (tile % 64);
            }
        }
        compact.size = static_cast<std::uint32_t>(_search.position.size()) - compact.first;
        // Key "00000219" gives positions 0, 2, 19 with needs 2, 1, 1. Resetting only the counts
        // this group touched leaves the array all zero for the next one.
        for (std::uint32_t k = compact.first; k < compact.first + compact.size; ++k) {
            auto& count = counts[_search.position[k]];
            _search.need.push_back(count);
            count = 0;
        }
        // Tile positions end at 99, which is bit 35 of the high mask, so bit 63 is free to act as
        // a bar.
        if (compact.size < 3) {
            compact.maskHigh |= std::uint64_t{1} << 63;
        }
        _search.groups.push_back(compact);
    }
    _searchValid = true;
    _searchAlphabet = ids;
}

}  // namespace tuvelo
