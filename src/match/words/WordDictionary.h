#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/IDList.h"
#include "match/words/WordText.h"
#include "match/words/WordTree.h"

namespace tuvelo {

/// The dictionary proper, without the component around it: the word list and alphabet it was
/// given, and the prefix tree built from them. `WordsHeap` is this as a single-instance component.
class WordDictionary {
public:
    using Node = WordTree::Node;

    /// The editor action: start points, then every word in one go.
    void InitializeHeap();
    /// A fresh tree with one root per alphabet entry (a repeated ID keeps its first root).
    void InitializeStartPoints();
    /// Loads every word of `words` into the tree, in list order.
    void TestLoadWords();
    /// Loads word `n` of `words` as the load does; false when it was skipped (reported).
    bool LoadWordAt(int n);
    /// Lays the tree out for lookups once the words are in.
    void FinishLoading() { _tree.Compact(); }
    /// Takes a tree built by another dictionary of the same words and alphabet.
    void UseTree(WordTree tree) { _tree = std::move(tree); }
    /// Gives the tree away, leaving this dictionary with none.
    WordTree TakeTree() {
        WordTree taken = std::move(_tree);
        _tree.Clear();
        return taken;
    }
    int WordCount() const { return words == nullptr ? 0 : words->Count(); }

    /// Splits with this dictionary's own settings.
    std::vector<std::string> GetWordInArray(std::string_view word) const;
    static std::vector<std::string> GetWordInArray(std::string_view word, bool containSplitterChar,
                                                   char splitterChar);

    /// Whether the tile IDs, in this order, are a word of the list.
    bool IsTrueWord(std::span<const std::string> word) const { return _tree.IsWord(word); }
    bool IsTrueWord(std::span<const std::string_view> word) const { return _tree.IsWord(word); }
    /// The root node of a tile ID; an invalid handle when the alphabet has no such ID.
    Node operator[](std::string_view id) { return _tree.Root(id); }

    /// Editor check: splits `test` at "." and writes `test` + " is: " + "True"/"False".
    void TestIsTureWord() const;

    const WordTree& Tree() const { return _tree; }

    /// The word list, one word text per entry; not owned.
    const IDList* words = nullptr;
    /// The alphabet of tile IDs; not owned.
    const IDList* alphabetList = nullptr;
    bool containSplitterChar = true;
    char splitterChar = '.';
    /// A word text for `TestIsTureWord`.
    std::string test;

private:
    /// Word `n` into the tree, inserted or staged; false when it was skipped (reported).
    bool TakeWord(int n, bool stage);

    WordTree _tree;
    std::vector<std::string_view> _pieces;  // reused by every load, so loading allocates little
};

}  // namespace tuvelo
