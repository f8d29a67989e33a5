/*
 * Turns a word list and an alphabet into a prefix tree for word lookups. The alphabet goes in
 * first, because a word is refused when its first tile has no root. Words are then split into
 * tiles, staged, and laid out together at the end. Bulk and single loading share one routine and
 * one scratch vector, which is overwritten by each load.
 */
#include "match/words/WordDictionary.h"

#include "platform/Log.h"

namespace tuvelo {

void WordDictionary::InitializeHeap() {
    InitializeStartPoints();
    TestLoadWords();
}

void WordDictionary::InitializeStartPoints() {
    // Cleared before the alphabet check, so a missing alphabet leaves an empty tree and not the
    // roots of an earlier one.
    _tree.Clear();
    if (alphabetList == nullptr) {
        Log::Error("word dictionary: no alphabet is set, so no word can be loaded");
        return;
    }
    for (const Acceptable& entry : alphabetList->Items()) {
        _tree.AddRoot(entry.ValidID());
    }
}

void WordDictionary::TestLoadWords() {
    // Staged, then built in one pass as the tree is laid out: far faster than a path at a time.
    for (int n = 0; n < WordCount(); ++n) {
        TakeWord(n, true);
    }
    FinishLoading();
}

bool WordDictionary::LoadWordAt(int n) {
    return TakeWord(n, false);
}

bool WordDictionary::TakeWord(int n, bool stage) {
    if (n < 0 || n >= WordCount()) {
        return false;
    }
    const std::string& word = words->Item(n).ValidID();
    // Without a splitter an empty text gives no pieces, and the error below reads `_pieces[0]`.
    // With a splitter it gives one empty piece, so it may go on.
    if (word.empty() && !containSplitterChar) {
        Log::Error("word list \"" + words->ID() + "\": entry " + std::to_string(n) +
                   " is empty; skipped");
        return false;
    }
    SplitWordInto(word, WordSplit{containSplitterChar, splitterChar}, _pieces);
    if (!(stage ? _tree.Stage(_pieces) : _tree.Insert(_pieces))) {
        Log::Error("word list \"" + words->ID() + "\": entry " + std::to_string(n) + " \"" + word +
                   "\" starts with the tile \"" + std::string(_pieces[0]) +
                   "\", which is not in the alphabet; skipped");
        return false;
    }
    return true;
}

std::vector<std::string> WordDictionary::GetWordInArray(std::string_view word) const {
    return GetWordInArray(word, containSplitterChar, splitterChar);
}

std::vector<std::string> WordDictionary::GetWordInArray(std::string_view word,
                                                        bool containSplitterChar,
                                                        char splitterChar) {
    return SplitWord(word, WordSplit{containSplitterChar, splitterChar});
}

void WordDictionary::TestIsTureWord() const {
    const std::vector<std::string> tiles = SplitWord(test, WordSplit{true, '.'});
    Log::Info(test + " is: " + (IsTrueWord(tiles) ? "True" : "False"));
}

}  // namespace tuvelo
