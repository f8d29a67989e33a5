// Fuzzes the readers of the word content (alphabet and word list files, word index files) and
// what is built from what they accept: the dictionary tree, generated indexes and the search.
// The first byte picks the reader; the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordSearch.h"
#include "match/words/WordText.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using namespace tuvelo;

const IDList& Letters() {
    static const IDList letters("alphabet", LetterTiles("abcdefghijklmnopqrstuvwxyz"));
    return letters;
}

const IDList& SomeWords() {
    static const IDList words(
        "words", std::vector<std::string>{"c.a.t", "a.c.t", "d.o.g", "g.o.o.d", "a.b", "e.e.e"});
    return words;
}

const std::vector<std::string>& Field() {
    static const std::vector<std::string> field = LetterTiles("tacdogoodbeexyzqq");
    return field;
}

// The results are thrown away: what counts is that no call crashes or hangs. The loops stop at 64
// entries so that a large index cannot make one input slow.
void Search(const std::vector<WordIndex*>& indexes) {
    WordSearch search;
    search.wordIndices = indexes;
    static_cast<void>(search.GetTrueCombinationWith(Field(), 0, false));
    static_cast<void>(search.GetTrueWordWith(Field(), 0, true));
    static_cast<void>(search.GetTrueWordWith(Field(), 3, true));
    static_cast<void>(search.FormableWords(Field()));
    for (WordIndex* index : indexes) {
        for (int g = 0; g < index->Count() && g < 64; ++g) {
            static_cast<void>(index->GetAt(g));
            static_cast<void>(index->GetWordAt(g));
        }
    }
}

/// Builds a dictionary and indexes over the alphabet and words, and asks them.
void Use(const IDList& alphabet, const IDList& words, bool splitter) {
    // The dictionary is given only the addresses of the two lists, which the caller keeps alive
    // until this returns. They are set before InitializeHeap, which takes no arguments.
    WordDictionary dictionary;
    dictionary.alphabetList = &alphabet;
    dictionary.words = &words;
    dictionary.containSplitterChar = splitter;
    dictionary.InitializeHeap();
    for (int n = 0; n < words.Count() && n < 64; ++n) {
        static_cast<void>(
            dictionary.IsTrueWord(dictionary.GetWordInArray(words.Item(n).ValidID())));
    }
    static_cast<void>(dictionary.IsTrueWord(Field()));
    // Of SomeWords, one has two letters, four have three and none has five, while g.o.o.d has a
    // length that is not asked for.
    const int lengths[] = {2, 3, 5};
    auto indexes = GenerateWordIndexes(alphabet, words, lengths);
    std::vector<WordIndex*> raw;
    for (auto& index : indexes) {
        raw.push_back(index.get());
    }
    Search(raw);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, const std::string&) {});
        return true;
    }();
    static_cast<void>(quiet);
    // Without a first byte there is no reader to pick, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) {
        return 0;
    }
    // Many inputs run in one process. Clearing the shared indices and seeding anew keeps earlier
    // inputs from changing this run, so a failure can be repeated.
    WordIndex::ClearAlphabetIndices();
    Random::Seed(1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 5 gives 1, words with the splitter flag; 6 gives 2, the same reader without
    // it.
    switch (data[0] % 4) {
        case 0:
            if (auto alphabet = ReadIDList(ContentFile::Parse("alphabet.json", text), true)) {
                Use(*alphabet, SomeWords(), true);
            }
            break;
        case 1:
        case 2:
            if (auto words = ReadIDList(ContentFile::Parse("words.json", text), false)) {
                Use(Letters(), *words, data[0] % 4 == 1);
            }
            break;
        default:
            if (auto index = MakeWordIndex(IndexFile::Parse("index.json", text), Letters())) {
                index->alphabets = &Letters();
                Search({index.get()});
            }
            break;
    }
    return 0;
}
