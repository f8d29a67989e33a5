#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tuvelo {

/// How a word text is cut into tile IDs: at every splitter (empty pieces count, the empty text is
/// one empty piece), or, without a splitter, one tile per character (a UTF-8 sequence).
struct WordSplit {
    bool containSplitterChar = true;
    char splitterChar = '.';
};

/// Appends the pieces of `word` to `pieces` as views into `word` (cleared first).
void SplitWordInto(std::string_view word, WordSplit split, std::vector<std::string_view>& pieces);

/// The pieces of `word` as texts.
std::vector<std::string> SplitWord(std::string_view word, WordSplit split);

/// The number of pieces `word` has when cut at `splitter`.
std::size_t CountPieces(std::string_view word, char splitter);

/// Tile IDs joined with `splitter`: the stored form of a word.
std::string JoinTiles(const std::vector<std::string>& tiles, char splitter = '.');

/// The one-letter tile IDs of a word written in letters ("cat" gives c, a, t).
std::vector<std::string> LetterTiles(std::string_view letters);

}  // namespace tuvelo
