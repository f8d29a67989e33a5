#include "match/words/WordText.h"

namespace tuvelo {

namespace {

/// Length of the UTF-8 sequence that starts with `lead`; a stray byte stands alone.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xC0 && lead < 0xE0) {
        return 2;
    }
    return 1;
}

}  // namespace

void SplitWordInto(std::string_view word, WordSplit split, std::vector<std::string_view>& pieces) {
    pieces.clear();
    if (split.containSplitterChar) {
        // A plain loop: pieces are mostly one letter, too short for a library search to pay.
        std::size_t start = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] == split.splitterChar) {
                pieces.push_back(word.substr(start, i - start));
                start = i + 1;
            }
        }
        pieces.push_back(word.substr(start));
        return;
    }
    for (std::size_t i = 0; i < word.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(word[i]));
        if (i + length > word.size()) {
            length = 1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(word[i + k]) & 0xC0) != 0x80) {
                length = 1;  // not a whole sequence: the lead byte stands alone
                break;
            }
        }
        pieces.push_back(word.substr(i, length));
        i += length;
    }
}

std::vector<std::string> SplitWord(std::string_view word, WordSplit split) {
    std::vector<std::string_view> views;
    SplitWordInto(word, split, views);
    return std::vector<std::string>(views.begin(), views.end());
}

std::size_t CountPieces(std::string_view word, char splitter) {
    std::size_t count = 1;
    for (char c : word) {
        count += c == splitter ? 1 : 0;
    }
    return count;
}

std::string JoinTiles(const std::vector<std::string>& tiles, char splitter) {
    std::string text;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (i > 0) {
            text += splitter;
        }
        text += tiles[i];
    }
    return text;
}

std::vector<std::string> LetterTiles(std::string_view letters) {
    return SplitWord(letters, WordSplit{false, '.'});
}

}  // namespace tuvelo
