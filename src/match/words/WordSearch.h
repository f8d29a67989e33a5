#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/RandomOrder.h"
#include "match/words/TileCounts.h"
#include "match/words/WordIndex.h"

namespace tuvelo {

/// The search for a word that can still be formed from a set of tiles, over the prepared word
/// indexes. A group counts as possible when every one of its distinct tiles is there in the
/// needed number and it has at least 3 distinct tiles. The search draws a random order of each
/// index's groups it visits, whether or not it uses it, as the game always has.
class WordSearch {
public:
    /// The tile counts of a possible word (the index's cached counts), or none. `wordCount` 0
    /// searches every index, otherwise only the index of that length; `random` tries each
    /// index's groups in the drawn order instead of in order.
    const TileCounts* GetTrueCombinationWith(std::span<const std::string> chars, int wordCount,
                                             bool random);
    /// The same search, answering a random word of the group found, or "".
    std::string GetTrueWordWith(std::span<const std::string> chars, int wordCount, bool random);
    /// With 0, all indexes in order; otherwise the first index of that length, or none (empty).
    std::vector<WordIndex*> GetIndicesList(int letterCount) const;

    /// Every word of the indexes that counts as possible from the tiles, in index and group
    /// order, as views into the indexes (valid while they are unchanged). Draws nothing.
    std::vector<std::string_view> FormableWords(std::span<const std::string> chars);

    /// One index per word length, sharing one alphabet; not owned.
    std::vector<WordIndex*> wordIndices;

private:
    struct Hit {
        WordIndex* index = nullptr;
        int group = -1;
    };
    /// The tiles at hand, by table position.
    struct Field {
        std::array<std::int32_t, WordIndex::kMaxAlphabet> count{};
        std::uint64_t maskLow = 0;
        std::uint64_t maskHigh = 0;
        std::uint64_t version = 0;
        bool ready = false;
    };

    Hit Search(std::span<const std::string> chars, int wordCount, bool random);
    void Count(std::span<const std::string> chars, Field& field) const;
    static bool Qualifies(const WordIndex::SearchData& data, std::size_t group, const Field& field);

    ShuffleDraws _draws;
    RemainingPicker _picker;
    std::set<int> _reportedLengths;
};

}  // namespace tuvelo
