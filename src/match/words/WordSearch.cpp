/*
 * Finds words that a set of tiles can still form. The tiles are counted by alphabet position, with
 * a mask of the positions present, and tested against the compact groups of each index visited. A
 * search stops at the first fitting group, from which the caller gets tile counts or a random
 * word; the listing variant collects the words of all fitting groups. The position table has to be
 * filled before tiles are counted, and a change of its version forces a recount.
 */
#include "match/words/WordSearch.h"

#include "platform/Log.h"

namespace tuvelo {

std::vector<WordIndex*> WordSearch::GetIndicesList(int letterCount) const {
    if (letterCount == 0) {
        return wordIndices;
    }
    for (WordIndex* index : wordIndices) {
        if (index != nullptr && index->WordNumbers() == letterCount) {
            return {index};
        }
    }
    return {};
}

void WordSearch::Count(std::span<const std::string> chars, Field& field) const {
    field = Field{};
    for (const std::string& id : chars) {
        const int position = WordIndex::PositionOf(id);
        if (position < 0) {
            continue;  // no group holds a tile outside the alphabet
        }
        ++field.count[static_cast<std::size_t>(position)];
        (position < 64 ? field.maskLow : field.maskHigh) |= std::uint64_t{1} << (position % 64);
    }
    field.version = WordIndex::TableVersion();
    field.ready = true;
}

bool WordSearch::Qualifies(const WordIndex::SearchData& data, std::size_t group,
                           const Field& field) {
    const WordIndex::SearchGroup& g = data.groups[group];
    // Keeps the bits the group needs and the field lacks. A group on 0, 2, 19 against tiles on 0,
    // 2, 5 leaves bit 19, so it is refused without reading any amounts.
    if (((g.maskLow & ~field.maskLow) | (g.maskHigh & ~field.maskHigh)) != 0) {
        return false;
    }
    // Surplus tiles do no harm, but a group that needs two of a tile fails when only one is there.
    for (std::uint32_t k = g.first; k < g.first + g.size; ++k) {
        if (field.count[data.position[k]] < data.need[k]) {
            return false;
        }
    }
    return true;
}

WordSearch::Hit WordSearch::Search(std::span<const std::string> chars, int wordCount, bool random) {
    const std::vector<WordIndex*> indices = GetIndicesList(wordCount);
    // `insert` succeeds only the first time, so a missing length is reported once per search
    // object and not on every call.
    if (indices.empty() && wordCount != 0 && _reportedLengths.insert(wordCount).second) {
        Log::Error("word search: there is no word index for words of " + std::to_string(wordCount) +
                   " tiles, so none is found");
    }
    Field field;
    for (WordIndex* index : indices) {
        if (index == nullptr || static_cast<int>(chars.size()) < index->WordNumbers()) {
            continue;
        }
        const int groups = index->Count();
        // Drawn even when `random` is false and before the table check, so neither changes how
        // much randomness is used up. Moving this line would alter later random results.
        _draws.Draw(groups);
        // Without a position table every group's counts would be empty, and none qualifies.
        if (groups == 0 || !index->EnsureAlphabetIndices()) {
            continue;
        }
        // Placed after `EnsureAlphabetIndices`, which may have just filled the table and so
        // changed the positions. Later indexes reuse the count while the version stands.
        if (!field.ready || field.version != WordIndex::TableVersion()) {
            Count(chars, field);
        }
        const WordIndex::SearchData& data = index->GetSearchData();
        if (random) {
            _picker.Reset(groups);
        }
        for (int i = 0; i < groups; ++i) {
            const int group = random ? _picker.TakeAt(_draws.At(i)) : i;
            if (Qualifies(data, static_cast<std::size_t>(group), field)) {
                // Ends the whole search, so the remaining indexes are not drawn for.
                return {index, group};
            }
        }
    }
    return {};
}

const TileCounts* WordSearch::GetTrueCombinationWith(std::span<const std::string> chars,
                                                     int wordCount, bool random) {
    const Hit hit = Search(chars, wordCount, random);
    // Points into the index's own cache, so the counts are not the caller's to free.
    return hit.index == nullptr ? nullptr : &hit.index->GetAt(hit.group);
}

std::string WordSearch::GetTrueWordWith(std::span<const std::string> chars, int wordCount,
                                        bool random) {
    const Hit hit = Search(chars, wordCount, random);
    return hit.index == nullptr ? std::string() : hit.index->GetWordAt(hit.group);
}

std::vector<std::string_view> WordSearch::FormableWords(std::span<const std::string> chars) {
    std::vector<std::string_view> found;
    Field field;
    for (WordIndex* index : wordIndices) {
        if (index == nullptr || index->Count() == 0 || !index->EnsureAlphabetIndices()) {
            continue;
        }
        if (!field.ready || field.version != WordIndex::TableVersion()) {
            Count(chars, field);
        }
        const WordIndex::SearchData& data = index->GetSearchData();
        for (int g = 0; g < index->Count(); ++g) {
            if (Qualifies(data, static_cast<std::size_t>(g), field)) {
                const std::vector<std::string>& words = index->Item(g).words;
                found.insert(found.end(), words.begin(), words.end());
            }
        }
    }
    return found;
}

}  // namespace tuvelo
