/*
 * Loads the word data from content files, checks index groups against their alphabet, and
 * generates and writes new indexes. The dictionary settings are read first, then the alphabet,
 * then the word list, because a compiled word file is matched by a hash over all three. Index
 * files are read and checked on several threads, each working on its own slot, while the cache of
 * ID lists changes only on the calling thread. Lists are owned by WordContent and shared by path,
 * and indexes and dictionaries hold plain pointers to them.
 */
#include "match/words/WordContent.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <future>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <unordered_map>

#include "match/words/CompiledWords.h"
#include "match/words/WordText.h"
#include "platform/Log.h"

namespace tuvelo {

namespace {

using Json = nlohmann::json;

// Bounds on what a file may hold; counts are taken from the parsed file, never from the file's
// own claims.
constexpr std::size_t kMaxAlphabetIDs = 10'000;
// ReadPlainIDList gives up at this count too, which hands the text to ReadIDList and its error
// message.
constexpr std::size_t kMaxWords = 4'000'000;
// Also bounds the threads that a load starts, since AllAtOnce gives each index file a thread of
// its own.
constexpr std::size_t kMaxIndexFiles = 1'000;
// 64 shifted left by 20 is 67,108,864 bytes.
constexpr std::uintmax_t kMaxWordLinesBytes = 64u << 20;

/// Runs work(0) .. work(count - 1), each on a thread of its own, and waits for them all.
template <typename Work>
void AllAtOnce(std::size_t count, Work work) {
    // Each thread gets its own copy of the work, but what a lambda captured by reference is still
    // the caller's, so calls may write only to separate slots. The work must not throw: an
    // exception leaving a thread ends the program.
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        threads.emplace_back(work, i);
    }
    // Joining before the return keeps the caller's locals, which the work refers to, alive for as
    // long as a thread uses them.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

/// Tile ID to its first position in an alphabet.
class PositionLookup {
public:
    // Fills a hash map for all IDs and a direct table for those of one byte. A repeated ID fails
    // to enter the map, and the table is written only after a successful entry, so both keep the
    // first position.
    explicit PositionLookup(const IDList& alphabet) {
        _byte.fill(-1);
        for (int i = 0; i < alphabet.Count(); ++i) {
            const std::string& id = alphabet.Item(i).ValidID();
            if (_map.emplace(id, i).second && id.size() == 1) {
                _byte[static_cast<unsigned char>(id[0])] = i;
            }
        }
    }
    // A one-byte ID is answered from the table without building a string for the map; -1 means the
    // alphabet lacks the ID.
    int Of(std::string_view id) const {
        if (id.size() == 1) {
            return _byte[static_cast<unsigned char>(id[0])];
        }
        auto it = _map.find(std::string(id));
        return it == _map.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::string, int> _map;
    // One slot for each value of a byte; the cast to unsigned char keeps bytes above 127 from
    // becoming negative indexes.
    std::array<int, 256> _byte{};
};

enum class KeyProblem { None, Unreadable, PastAlphabet };

// Reads the key two digits at a time and stops at the first pair that is wrong. With an alphabet
// of 26, "0325" passes as positions 3 and 25, "0326" is PastAlphabet, and "032" or "0x" is
// Unreadable.
KeyProblem CheckKey(std::string_view key, int alphabetSize) {
    if (key.empty() || key.size() % 2 != 0) {
        return KeyProblem::Unreadable;
    }
    for (std::size_t i = 0; i < key.size(); i += 2) {
        const char high = key[i];
        const char low = key[i + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9') {
            return KeyProblem::Unreadable;
        }
        if ((high - '0') * 10 + (low - '0') >= alphabetSize) {
            return KeyProblem::PastAlphabet;
        }
    }
    return KeyProblem::None;
}

/// Checks the groups of one index file against the index's alphabet and length.
class GroupChecker {
public:
    // Keeps references to the file name and the alphabet, so both must outlive the checker. One
    // checker serves all groups of a file and reuses its buffers between them.
    GroupChecker(const std::string& fileName, const IDList& alphabet, int tiles)
        : _fileName(fileName), _alphabet(alphabet), _tiles(tiles), _lookup(alphabet) {}

    /// Keeps group `i`'s fitting words, each once; false when nothing of the group is kept.
    bool Check(std::size_t i, Words& group) {
        const std::string& key = group.id;
        // Must come before the counting below, which turns digits into array indexes without
        // checking them again.
        if (KeyProblem problem = CheckKey(key, _alphabet.Count()); problem != KeyProblem::None) {
            Report(i, "/0",
                   "the key \"" + key + "\"" +
                       (problem == KeyProblem::Unreadable
                            ? " is not a list of two-digit alphabet positions"
                            : " points past the alphabet of " + std::to_string(_alphabet.Count()) +
                                  " tile IDs") +
                       "; the group is skipped");
            return false;
        }
        // A key needs two digits for each tile, so an index of 3 tiles takes keys of 6 characters.
        // With another length no counts are filled and each word is reported as not fitting.
        const bool keyFits = key.size() == 2 * static_cast<std::size_t>(_tiles);
        for (std::size_t k = 0; keyFits && k < key.size(); k += 2) {
            // Counts how often the key asks for each position: "000001" needs position 0 twice and
            // position 1 once.
            ++_need[static_cast<std::size_t>((key[k] - '0') * 10 + (key[k + 1] - '0'))];
        }
        std::size_t kept = 0;
        for (std::size_t w = 0; w < group.words.size(); ++w) {
            std::string& word = group.words[w];
            if (!keyFits || !Fits(word)) {
                // The item number is w + 1 because a group's array in the file holds the key at 0
                // and its words after it.
                Report(i, "/" + std::to_string(w + 1),
                       "the word \"" + word + "\" is not " + std::to_string(_tiles) +
                           " tiles of the key \"" + key + "\"; it is skipped");
            } else if (std::find(group.words.begin(), group.words.begin() + kept, word) ==
                       group.words.begin() + kept) {
                // Kept words are packed towards the front in their old order, and the search for
                // repeats covers only that front part. A repeated word is dropped without a
                // report. For words A, A, B the last one moves from slot 2 to slot 1.
                if (kept != w) {
                    group.words[kept] = std::move(word);  // never onto itself, which empties it
                }
                ++kept;
            }
        }
        // Cuts off the slots behind the kept words, which hold skipped, repeated or moved-from
        // strings.
        group.words.resize(kept);
        // The next group adds its counts to this array, so it has to start from zeros.
        _need.fill(0);
        if (kept == 0) {
            Report(i, "", "the group has no words; it is skipped");
            return false;
        }
        return true;
    }

private:
    /// Whether the word's tiles are exactly the key's: each takes one of the key's counts.
    bool Fits(std::string_view word) {
        // Splits on "." whatever splitter the dictionary is set to, since index files are checked
        // without the dictionary.
        SplitWordInto(word, WordSplit{true, '.'}, _pieces);
        // With equal numbers of tiles and key positions, a word that finds a free count for each
        // tile leaves no count over, so the order of the tiles does not matter.
        if (_pieces.size() != static_cast<std::size_t>(_tiles)) {
            return false;
        }
        bool fits = true;
        _taken.clear();
        for (std::string_view piece : _pieces) {
            const int position = _lookup.Of(piece);
            if (position < 0 || position >= WordIndex::kMaxAlphabet ||
                _need[static_cast<std::size_t>(position)] == 0) {
                // For the key "000001", a word with tiles at 0, 1, 1 stops here on its third tile:
                // the single count of position 1 is spent.
                fits = false;
                break;
            }
            --_need[static_cast<std::size_t>(position)];
            _taken.push_back(position);
        }
        // Gives back the counts this word took, on failure as well, so the next word of the group
        // meets the key's full counts.
        for (int position : _taken) {
            ++_need[static_cast<std::size_t>(position)];
        }
        return fits;
    }
    void Report(std::size_t group, const std::string& item, const std::string& problem) {
        problems.push_back(_fileName + ": /groups/" + std::to_string(group) + item + ": " +
                           problem);
    }

public:
    /// What was skipped and why, in file order.
    std::vector<std::string> problems;

private:
    const std::string& _fileName;
    const IDList& _alphabet;
    int _tiles;
    PositionLookup _lookup;
    std::array<int, WordIndex::kMaxAlphabet> _need{};  // the key's counts, per position
    std::vector<std::string_view> _pieces;
    // The positions taken by the word in hand, kept so that Fits can undo exactly those.
    std::vector<int> _taken;
};

}  // namespace

std::string wordfiles::IndexPath(int length) {
    return "words/index-" + std::to_string(length) + ".json";
}

std::unique_ptr<IDList> ReadIDList(const ContentFile& file, bool isAlphabet) {
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return nullptr;
    }
    // The members are read without a check after each one; nothing read is used until the IsValid
    // test below has passed.
    JsonReader reader = file.Reader();
    reader.OnlyMembers({"id", "ids"});
    std::string id = reader.Member("id").String();
    std::vector<std::string> ids =
        reader.Member("ids").Strings(isAlphabet ? kMaxAlphabetIDs : kMaxWords);
    if (!reader.IsValid()) {
        Log::Error(reader.Error());
        return nullptr;
    }
    if (isAlphabet) {
        // Maps each ID to its first place, only to report repeats. The repeated ID stays in the
        // list, because removing it would shift the positions after it, and index keys are made of
        // positions.
        std::unordered_map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto [it, added] = first.emplace(ids[i], i);
            if (!added) {
                Log::Error(file.Name() + ": /ids/" + std::to_string(i) + ": " + "the tile ID \"" +
                           ids[i] + "\" is already at /ids/" + std::to_string(it->second) +
                           "; the first one stands");
            }
        }
    }
    return std::make_unique<IDList>(std::move(id), std::move(ids));
}

namespace {

/// A cursor over plain JSON text; every step answers false on anything it does not expect.
class PlainScanner {
public:
    explicit PlainScanner(std::string_view text) : _text(text) {}

    // Skips the four characters that JSON counts as white space.
    void SkipSpace() {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\n' ||
                                      _text[_at] == '\r' || _text[_at] == '\t'))
            ++_at;
    }
    // On a mismatch only white space has been passed, so the caller can go on to try another
    // character.
    bool Take(char c) {
        SkipSpace();
        if (_at >= _text.size() || _text[_at] != c)
            return false;
        ++_at;
        return true;
    }
    bool Peek(char c) {
        SkipSpace();
        return _at < _text.size() && _text[_at] == c;
    }
    /// A string of printable ASCII without escapes.
    std::optional<std::string_view> String() {
        if (!Take('"'))
            return std::nullopt;
        const std::size_t start = _at;
        // Stops at the closing quote or at the end of the text; the test after the loop tells the
        // two apart and refuses an unclosed string.
        while (_at < _text.size() && _text[_at] != '"') {
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c < 0x20 || c > 0x7e || c == '\\')
                return std::nullopt;
            ++_at;
        }
        if (_at >= _text.size())
            return std::nullopt;
        // The length uses the old position, and the increment then steps over the closing quote.
        // For "ab" in quotes at the start of the text, start is 1 and the quote is at 3, giving
        // two characters and a new position of 4. The view points into the scanned text.
        return _text.substr(start, _at++ - start);
    }
    bool AtEnd() {
        SkipSpace();
        return _at == _text.size();
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

}  // namespace

std::unique_ptr<IDList> ReadPlainIDList(std::string_view text) {
    PlainScanner scan(text);
    std::vector<std::string> ids;
    // The members must come in this order, id and then ids. A string that could not be read is an
    // empty optional, which also compares unequal to the name.
    if (!scan.Take('{') || scan.String() != "id" || !scan.Take(':'))
        return nullptr;
    const std::optional<std::string_view> id = scan.String();
    if (!id || !scan.Take(',') || scan.String() != "ids" || !scan.Take(':') || !scan.Take('['))
        return nullptr;
    // An empty array is let through here, since the loop expects a string first. After a comma it
    // expects one again, so a trailing comma gives none.
    if (!scan.Peek(']')) {
        do {
            const std::optional<std::string_view> word = scan.String();
            // Tested before adding, so a list of exactly kMaxWords is still accepted.
            if (!word || ids.size() == kMaxWords)
                return nullptr;
            ids.emplace_back(*word);
        } while (scan.Take(','));
    }
    // Anything but white space after the closing brace also gives none.
    if (!scan.Take(']') || !scan.Take('}') || !scan.AtEnd())
        return nullptr;
    return std::make_unique<IDList>(std::string(*id), std::move(ids));
}

// Takes the file by value because kept groups and the ID are moved out of it. An early return
// leaves the index null with one problem line, while a file whose groups were all skipped still
// yields an index, only an empty one.
CheckedIndex CheckWordIndex(IndexFile file, const IDList& alphabet) {
    CheckedIndex checked;
    if (!file.IsValid()) {
        checked.problems.push_back(file.error);
        return checked;
    }
    // Keys have two digits per position, and the checker's count array is sized by the same limit,
    // so a larger alphabet has to be refused before any group is checked.
    if (alphabet.Count() > WordIndex::kMaxAlphabet) {
        checked.problems.push_back(
            file.name + ": /alphabets: the alphabet \"" + alphabet.ID() + "\" holds " +
            std::to_string(alphabet.Count()) + " tile IDs; index keys hold at most " +
            std::to_string(WordIndex::kMaxAlphabet) + ", so the index is not loaded");
        return checked;
    }
    // The checker refers to file.name, which therefore must not be moved away while groups are
    // being checked.
    GroupChecker checker(file.name, alphabet, file.wordNumbers);
    std::vector<Words> kept;
    kept.reserve(file.groups.size());
    for (std::size_t i = 0; i < file.groups.size(); ++i) {
        if (checker.Check(i, file.groups[i])) {
            kept.push_back(std::move(file.groups[i]));
        }
    }
    // Taken only after the last group, as each Check call may add lines.
    checked.problems = std::move(checker.problems);
    checked.index = std::make_unique<WordIndex>(std::move(file.id));
    checked.index->wordNumbers = file.wordNumbers;
    checked.index->SetGroups(std::move(kept));
    checked.index->PrepareSearchData(alphabet);
    return checked;
}

std::unique_ptr<WordIndex> MakeWordIndex(IndexFile file, const IDList& alphabet) {
    CheckedIndex checked = CheckWordIndex(std::move(file), alphabet);
    for (const std::string& problem : checked.problems) {
        Log::Error(problem);
    }
    return std::move(checked.index);
}

std::unique_ptr<IDList> ReadWordLines(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code reports a missing file through it instead of throwing.
    // Testing the size before opening bounds the memory the words can take.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Error(file.string() + ": cannot be read: " + error.message());
        return nullptr;
    }
    if (size > kMaxWordLinesBytes) {
        Log::Error(file.string() + ": is " + std::to_string(size) + " bytes; at most " +
                   std::to_string(kMaxWordLinesBytes) + " are read");
        return nullptr;
    }
    // Binary mode leaves line ends as they are in the file, so the "\r" of a "\r\n" ending is
    // removed by hand below, the same on each platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(file.string() + ": cannot be opened");
        return nullptr;
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Tested after the "\r" is gone, so a blank line with a "\r\n" ending is skipped too.
        if (!line.empty()) {
            words.push_back(JoinTiles(LetterTiles(line)));
        }
    }
    return std::make_unique<IDList>(file.filename().string(), std::move(words));
}

// The indexes keep pointers to both lists, which must outlive them. They come back in the order of
// the lengths.
std::vector<std::unique_ptr<WordIndex>> GenerateWordIndexes(const IDList& alphabet,
                                                            const IDList& words,
                                                            std::span<const int> lengths) {
    std::vector<std::unique_ptr<WordIndex>> indexes;
    for (int length : lengths) {
        auto index = std::make_unique<WordIndex>("index-" + std::to_string(length));
        index->alphabets = &alphabet;
        index->idList = &words;
        index->wordNumbers = length;
        indexes.push_back(std::move(index));
    }
    // Without any length there is no first index to call below.
    if (indexes.empty()) {
        return indexes;
    }
    // Runs to its end on this thread before the workers start, as they all read the table it
    // fills.
    indexes.front()->FillAlphabetIndices();  // the editor's fill button, before generating
    // Each length reads the shared table and the word list and fills only its own groups.
    AllAtOnce(indexes.size(), [&](std::size_t i) { indexes[i]->GenerateIndexes(); });
    return indexes;
}

// The layout is put together by hand to get one group a line; each string still goes through the
// JSON library, which adds quotes and escapes. A group with key "0001" and the word A.B becomes
// the line ["0001", "A.B"].
std::string WriteWordIndex(const WordIndex& index, std::string_view alphabetPath,
                           std::string_view wordsPath) {
    std::string text = "{\n";
    text += "  \"id\": " + Json(index.ID()).dump() + ",\n";
    text += "  \"alphabets\": " + Json(alphabetPath).dump() + ",\n";
    text += "  \"idList\": " + Json(wordsPath).dump() + ",\n";
    text += "  \"wordNumbers\": " + std::to_string(index.wordNumbers) + ",\n";
    text += "  \"groups\": [";
    for (int g = 0; g < index.Count(); ++g) {
        const Words& group = index.Item(g);
        // The separator goes before each group, so no comma follows the last one.
        text += g == 0 ? "\n" : ",\n";
        text += "    [" + Json(group.id).dump();
        for (const std::string& word : group.words) {
            text += ", " + Json(word).dump();
        }
        text += "]";
    }
    // Without groups the bracket closes on the same line, giving "groups": [].
    text += index.Count() == 0 ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::string WriteIndexList(std::string_view id, std::span<const std::string> paths) {
    std::string text = "{\n  \"id\": " + Json(id).dump() + ",\n  \"indexes\": [";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += (i == 0 ? "\n    " : ",\n    ") + Json(paths[i]).dump();
    }
    text += paths.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::vector<std::pair<std::string, std::string>> MakeIndexFiles(const WordContent& content,
                                                                std::span<const int> lengths) {
    std::vector<std::pair<std::string, std::string>> files;
    // An empty result means that no files could be made; otherwise the result holds at least the
    // index list.
    if (content.Alphabet() == nullptr || content.WordList() == nullptr) {
        return files;
    }
    const auto indexes = GenerateWordIndexes(*content.Alphabet(), *content.WordList(), lengths);
    std::vector<std::string> paths;
    for (const auto& index : indexes) {
        // The same path goes into the list file and beside the text, so the names in
        // words/indexes.json match the files made here.
        paths.push_back(wordfiles::IndexPath(index->wordNumbers));
        files.emplace_back(paths.back(),
                           WriteWordIndex(*index, content.AlphabetPath(), content.WordListPath()));
    }
    files.emplace_back(std::string(wordfiles::kIndexList), WriteIndexList("word indexes", paths));
    return files;
}

// ---- WordContent ----

const IDList* WordContent::List(const std::string& path, bool isAlphabet) {
    // The path alone is the key, so isAlphabet matters only at the first load of a path. A stored
    // null is an answer too: the list was tried and is broken.
    if (auto it = _lists.find(path); it != _lists.end()) {
        return it->second.get();
    }
    Result<std::string> text = ContentFile::ReadText(path, _root);
    if (!text) {
        // A broken list is kept as none, so the indexes that share it do not log its error again.
        Log::Error(text.Error());
        return _lists.emplace(path, nullptr).first->second.get();
    }
    // The dictionary's lists are hashed: a compiled word file keeps the hashes of its sources.
    if (path == _alphabetPath && isAlphabet)
        _alphabetHash = HashText(*text);
    std::unique_ptr<IDList> list;
    if (path == _wordsPath && !isAlphabet) {
        // Has to be set before ReadCompiled, which asks SourcesHash for the hash of the word files
        // as they are now.
        _wordsHash = HashText(*text);
        list = ReadCompiled();
    }
    if (list == nullptr && !isAlphabet)
        list = ReadPlainIDList(*text);
    // The last resort after the compiled file and the plain scanner, and the one that logs what is
    // wrong with the text. Alphabets come straight here, because only ReadIDList reports repeated
    // IDs.
    if (list == nullptr)
        list = ReadIDList(ContentFile::Parse(path, *text), isAlphabet);
    return _lists.emplace(path, std::move(list)).first->second.get();
}

std::unique_ptr<IDList> WordContent::ReadCompiled() {
    std::error_code missing;
    if (compiledWords.empty() || !std::filesystem::exists(compiledWords, missing))
        return nullptr;
    // The expected hash covers both lists and the splitter settings, so these must all be read by
    // now.
    Result<CompiledWords> compiled = ReadCompiledWords(compiledWords, SourcesHash());
    if (!compiled) {
        // Only a warning, since returning none makes List read the words from the JSON text it
        // already holds.
        Log::Warning(compiled.Error() + "; the words are read from " + _wordsPath);
        return nullptr;
    }
    // The tree is kept along with the words it was compiled with, until TakeTree hands it out.
    _compiledTree = std::move(compiled->tree);
    _usedCompiled = true;
    return std::move(compiled->words);
}

std::uint64_t WordContent::SourcesHash() const {
    return WordSourcesHash(_alphabetHash, _wordsHash, containSplitterChar, splitterChar);
}

// Reads the settings first, checks them all at once, and only then loads the lists they name. A
// failure in the settings returns before any list is loaded.
bool WordContent::LoadDictionary(bool withWords) {
    const ContentFile file = ContentFile::Load(wordfiles::kDictionary, _root);
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return false;
    }
    const JsonReader reader = file.Reader();
    reader.OnlyMembers({"words", "alphabetList", "containSplitterChar", "splitterChar", "test"});
    _wordsPath = reader.Member("words").String();
    _alphabetPath = reader.Member("alphabetList").String();
    containSplitterChar = reader.Member("containSplitterChar").Bool();
    const JsonReader splitter = reader.Member("splitterChar");
    const std::string splitterText = splitter.String();
    // Looked at only while the reader is valid, so an earlier error is not followed by a second
    // one about an empty splitter.
    if (reader.IsValid() && splitterText.size() != 1) {
        splitter.Fail("expected a single one-byte character");
    }
    // This member may be left out; the empty string then replaces a value set earlier.
    test = reader.Has("test") ? reader.Member("test").String() : std::string();
    if (!reader.IsValid()) {
        Log::Error(reader.Error());
        return false;
    }
    // Set before the word list is loaded, because the hash that decides on the compiled file
    // includes it. The alphabet goes first for the same reason.
    splitterChar = splitterText[0];
    _alphabet = List(_alphabetPath, true);
    if (withWords)
        _words = List(_wordsPath, false);
    // A missing word list counts as a failure only when it was asked for.
    return _alphabet != nullptr && (_words != nullptr || !withWords);
}

// Reads only _root from the object and returns everything else by value, so Load can run it on
// another thread while LoadDictionary fills the other members.
WordContent::IndexFiles WordContent::ReadIndexFiles() const {
    IndexFiles read;
    const ContentFile file = ContentFile::Load(wordfiles::kIndexList, _root);
    if (!file.IsValid()) {
        read.error = file.Error();
        return read;
    }
    const JsonReader reader = file.Reader();
    reader.OnlyMembers({"id", "indexes"});
    read.id = reader.Member("id").String();
    const std::vector<std::string> paths = reader.Member("indexes").Strings(kMaxIndexFiles);
    if (!reader.IsValid()) {
        read.error = reader.Error();
        return read;
    }
    // Reading and checking the files is most of the time this takes, and each file stands
    // alone, so they are read side by side; what is logged and kept follows the list's order.
    read.files.resize(paths.size());
    // The vector has its full size before the threads start, so each one writes its own element
    // and nothing is reallocated under them.
    AllAtOnce(paths.size(),
              [&](std::size_t i) { read.files[i] = IndexFile::Load(paths[i], _root); });
    return read;
}

bool WordContent::LoadIndexes() {
    return AddIndexes(ReadIndexFiles());
}

// Works in three passes: find the alphabets on this thread, check the files side by side, then log
// and store the results in list order. False means a broken list, file or alphabet; problems
// inside groups are logged without changing the result.
bool WordContent::AddIndexes(IndexFiles read) {
    if (!read.error.empty()) {
        Log::Error(read.error);
        return false;
    }
    _indexList = WordIndexList(read.id);
    std::vector<IndexFile>& files = read.files;
    const std::size_t count = files.size();
    bool ok = true;
    // A null entry marks a file to leave out, either broken itself or with a broken alphabet.
    std::vector<const IDList*> alphabets(count, nullptr);
    // Stays on one thread because List may add to the shared cache. Files naming the same alphabet
    // get the same pointer.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].IsValid()) {
            Log::Error(files[i].error);
            ok = false;
        } else if ((alphabets[i] = List(files[i].alphabets, true)) == nullptr) {
            ok = false;  // its own error was logged
        }
    }
    std::vector<CheckedIndex> checked(count);
    AllAtOnce(count, [&](std::size_t i) {
        if (alphabets[i] != nullptr) {
            // Copied first, because the next line moves the whole file away. A slot without an
            // alphabet stays empty: no index and no problems, so the last pass steps over it.
            const std::string idList = files[i].idList;
            checked[i] = CheckWordIndex(std::move(files[i]), *alphabets[i]);
            checked[i].idList = idList;
        }
    });
    for (std::size_t i = 0; i < checked.size(); ++i) {
        for (const std::string& problem : checked[i].problems) {
            Log::Error(problem);
        }
        // An index refused for the size of its alphabet is left out; the rest still loads.
        std::unique_ptr<WordIndex>& index = checked[i].index;
        if (index == nullptr) {
            continue;
        }
        index->alphabets = alphabets[i];
        // Only looks in the cache and loads nothing, so reading the indexes alone does not pull in
        // the word list.
        if (auto it = _lists.find(checked[i].idList); it != _lists.end()) {
            index->idList = it->second.get();
        }
        // The list takes the plain pointer; moving the owner into _indexes afterwards does not
        // move the index itself, so the pointer stays good.
        _indexList.Add(index.get());
        _indexes.push_back(std::move(index));
    }
    return ok;
}

bool WordContent::Load(const std::filesystem::path& root, Parts parts) {
    // Set before the reading thread starts, since ReadIndexFiles uses it.
    _root = root;
    bool ok = true;
    if (parts == Parts::All) {
        // The index files do not depend on the dictionary until they are checked: they are
        // read while the word list is.
        std::future<IndexFiles> indexes =
            std::async(std::launch::async, [this] { return ReadIndexFiles(); });
        // The call stands before "&& ok" here and below, so that an earlier failure does not keep
        // it from running.
        ok = LoadDictionary(true) && ok;
        // Waits for the reading thread. Adding the indexes after the dictionary lets them find its
        // alphabet and word list in the cache.
        return AddIndexes(indexes.get()) && ok;
    }
    // Dictionary loads settings, alphabet and words; Alphabet leaves out the words.
    if (parts != Parts::Indexes) {
        ok = LoadDictionary(parts != Parts::Alphabet) && ok;
    }
    if (parts == Parts::Indexes) {
        ok = LoadIndexes() && ok;
    }
    return ok;
}

void WordContent::UseWordList(std::unique_ptr<IDList> words, std::span<const int> lengths) {
    _ownWords = std::move(words);
    _words = _ownWords.get();
    // The words given are expected as tile IDs joined by ".", as ReadWordLines stores them, so the
    // settings from the dictionary file are replaced.
    containSplitterChar = true;
    splitterChar = '.';
    _indexes.clear();
    _indexList = WordIndexList("word indexes");
    // Without an alphabet or a word list the indexes stay empty, the old ones having been dropped
    // above.
    if (_alphabet == nullptr || _words == nullptr) {
        return;
    }
    _indexes = GenerateWordIndexes(*_alphabet, *_words, lengths);
    for (auto& index : _indexes) {
        _indexList.Add(index.get());
    }
}

void WordContent::Configure(WordDictionary& dictionary) const {
    dictionary.words = _words;
    dictionary.alphabetList = _alphabet;
    dictionary.containSplitterChar = containSplitterChar;
    dictionary.splitterChar = splitterChar;
    dictionary.test = test;
}

// Gives out the compiled tree if one is waiting; otherwise a temporary dictionary with the same
// settings builds a tree and gives it up.
WordTree WordContent::TakeTree() {
    if (_compiledTree) {
        WordTree compiled = std::move(*_compiledTree);
        // Moving the tree out leaves the optional engaged, so it is reset to make the next call
        // build a tree instead of returning the moved-from one.
        _compiledTree.reset();
        return compiled;
    }
    WordDictionary dictionary;
    Configure(dictionary);
    dictionary.InitializeHeap();
    return dictionary.TakeTree();
}

std::vector<WordIndex*> WordContent::Indexes() const {
    return _indexList.Items();
}

}  // namespace tuvelo
