#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lists/IDList.h"
#include "match/words/IndexFile.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordIndex.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The word engine's content files, relative to the content folder:
/// - words/dictionary.json: {"words": path, "alphabetList": path, "containSplitterChar": bool,
///   "splitterChar": one character, "test": word text}, the dictionary's editor values;
/// - ID lists (the alphabet, the word list): {"id": text, "ids": [text, ...]};
/// - words/indexes.json: {"id": text, "indexes": [path, ...]}, one index file per word length;
/// - an index file: {"id", "alphabets": path, "idList": path, "wordNumbers": tiles,
///   "groups": [[key, word text, ...], ...]}: each group's key, then its words (arrays rather
///   than objects, which take the JSON reader about twice as long).
/// A file of the wrong shape is refused whole, its error naming file, key path and expectation
/// (index files are read by IndexFile, the others by the content reader).
/// Entries that break the data's own rules (a repeated alphabet ID, a key that does not read,
/// an empty group, a word outside its group's key) are reported one by one and skipped.
namespace wordfiles {
inline constexpr std::string_view kDictionary = "words/dictionary.json";
inline constexpr std::string_view kIndexList = "words/indexes.json";
/// The compiled word list and tree the build makes (see CompiledWords.h, `BuiltContentFile`).
inline constexpr std::string_view kCompiled = "words/words.bin";
/// The index file of a word length: "words/index-N.json".
std::string IndexPath(int length);
/// The word lengths the game ships indexes for.
inline constexpr int kShippedLengths[] = {3, 4, 5, 6, 7, 8};
}  // namespace wordfiles

/// An ID list file; none (error logged) when broken. An alphabet's repeated IDs are reported.
std::unique_ptr<IDList> ReadIDList(const ContentFile& file, bool isAlphabet);
/// The same list from the text of a word list written plainly, as the tools write it:
/// {"id": "...", "ids": ["...", ...]} with strings of printable ASCII and no escapes. None for
/// anything else, which `ReadIDList` then reads (and reports) in full. Parsing the 1.4 MB word
/// list into a JSON document was most of the start-up; this reads it without one.
std::unique_ptr<IDList> ReadPlainIDList(std::string_view text);
/// A word index from an index file, its groups checked against `alphabet` (the list its
/// "alphabets" names): groups whose key does not read or points past the alphabet, empty groups
/// and words outside their group's key are skipped, each with a problem line. No index when the
/// file is broken or the alphabet is above 100 entries. Logs nothing, so files can be checked
/// side by side.
struct CheckedIndex {
    std::unique_ptr<WordIndex> index;
    std::vector<std::string> problems;
    std::string idList;  // the word list the file names
};
CheckedIndex CheckWordIndex(IndexFile file, const IDList& alphabet);
/// The same, with the problems logged as errors.
std::unique_ptr<WordIndex> MakeWordIndex(IndexFile file, const IDList& alphabet);

/// A plain word list, one word a line written in letters (each character one tile); blank
/// lines are skipped and the words are stored as tile IDs joined by ".". None (error logged)
/// when the file cannot be read.
std::unique_ptr<IDList> ReadWordLines(const std::filesystem::path& file);

/// The editor action over a word list: one index per length, keys over `alphabet`, files named
/// by `wordfiles::IndexPath`. Fills the shared position table from `alphabet`.
std::vector<std::unique_ptr<WordIndex>> GenerateWordIndexes(const IDList& alphabet,
                                                            const IDList& words,
                                                            std::span<const int> lengths);
/// The text of an index file: one group a line, so a change of the word list diffs well.
std::string WriteWordIndex(const WordIndex& index, std::string_view alphabetPath,
                           std::string_view wordsPath);
std::string WriteIndexList(std::string_view id, std::span<const std::string> paths);

/// The word content as loaded: owns the lists and indexes that the dictionary and the word
/// search point to.
class WordContent {
public:
    /// Alphabet: the dictionary's settings and alphabet without its word list (for a word list
    /// of one's own, given to `UseWordList`).
    enum class Parts { Dictionary, Indexes, All, Alphabet };

    /// Loads from the content folder `root`; false (errors logged) when a file is broken.
    bool Load(const std::filesystem::path& root = DefaultContentDir(), Parts parts = Parts::All);
    /// Replaces the word list with `words` and builds indexes of `lengths` from it in memory.
    void UseWordList(std::unique_ptr<IDList> words, std::span<const int> lengths);

    /// Hands the dictionary its editor values (word list, alphabet, splitter, test word).
    void Configure(WordDictionary& dictionary) const;
    /// The tree a dictionary configured from this content builds (`InitializeHeap`), for one
    /// that is given it (`UseTree`) instead of building it: the compiled one when it was read
    /// (once; later calls build it), else built here; any thread.
    WordTree TakeTree();
    /// Whether the word list and tree came from `compiledWords`.
    bool UsedCompiledWords() const { return _usedCompiled; }
    /// The hash a compiled file of this content's word files keeps (see CompiledWords.h); known
    /// once the dictionary and its word list are loaded.
    std::uint64_t SourcesHash() const;
    std::vector<WordIndex*> Indexes() const;
    const WordIndexList& IndexList() const { return _indexList; }
    const IDList* Alphabet() const { return _alphabet; }
    const IDList* WordList() const { return _words; }
    /// The content paths the dictionary file names.
    const std::string& AlphabetPath() const { return _alphabetPath; }
    const std::string& WordListPath() const { return _wordsPath; }

    bool containSplitterChar = true;
    char splitterChar = '.';
    std::string test;
    /// The compiled word list and tree to read instead of the word list's JSON (see
    /// CompiledWords.h), set before `Load`; none when empty or missing. One made from other word
    /// files, or damaged, is reported and the JSON is read.
    std::filesystem::path compiledWords;

private:
    bool LoadDictionary(bool withWords);
    bool LoadIndexes();
    /// The index list and its files as read, not yet checked; `error` when the list is broken.
    struct IndexFiles {
        std::string id, error;
        std::vector<IndexFile> files;
    };
    IndexFiles ReadIndexFiles() const;
    bool AddIndexes(IndexFiles read);
    /// The ID list at `path`, loaded once; none when broken. The dictionary's word list comes
    /// from `compiledWords` when that was made from these files.
    const IDList* List(const std::string& path, bool isAlphabet);
    /// The word list from `compiledWords`, its tree kept for `TakeTree`, when the file is there
    /// and was made from these files; none otherwise (a refusal logged).
    std::unique_ptr<IDList> ReadCompiled();

    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<IDList>, std::less<>> _lists;
    std::unique_ptr<IDList> _ownWords;
    const IDList* _alphabet = nullptr;
    const IDList* _words = nullptr;
    std::string _alphabetPath;
    std::string _wordsPath;
    std::uint64_t _alphabetHash = 0;
    std::uint64_t _wordsHash = 0;
    std::optional<WordTree> _compiledTree;
    bool _usedCompiled = false;
    std::vector<std::unique_ptr<WordIndex>> _indexes;
    WordIndexList _indexList{"word indexes"};
};

/// The files the editor action makes from a loaded dictionary's word list, as (content path,
/// text): one index file per length, then words/indexes.json naming them.
std::vector<std::pair<std::string, std::string>> MakeIndexFiles(const WordContent& content,
                                                                std::span<const int> lengths);

}  // namespace tuvelo
