/*
 * Checks how word content gets from files on disk to a dictionary and a search, first on a small
 * folder written for the test and then on the shipped content. The fixture keeps the folder as a
 * map of path to text; a test edits the map, and its Load writes the files out before WordContent
 * reads them. Expected messages are counted in a LogCapture, which has to exist before the load
 * that logs them. Wherever a list has a second, faster source, its result is compared with what
 * the JSON reader gives. Both fixtures reset the process-wide statics before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "match/words/CompiledWords.h"
#include "match/words/WordContent.h"
#include "match/words/WordSearch.h"
#include "match/words/WordText.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace tuvelo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they stand, which the hash and exact-text checks need. A file
// that cannot be opened gives an empty string, with no other sign of failure.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream does not create folders itself, so they are made first. It is a temporary, closed at
// the end of its statement, so the file is complete when this returns.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// The list as ID and tile IDs, for comparing two readers.
std::vector<std::string> Listed(const IDList* list) {
    std::vector<std::string> out;
    // A null list gives an empty result, while a list without items still gives its ID, so the two
    // never compare equal.
    if (list == nullptr)
        return out;
    out.push_back(list->ID());
    for (const Acceptable& item : list->Items())
        out.push_back(item.ValidID());
    return out;
}

/// A small content folder of its own: six tiles, three words, one index of length 3.
class WordContentFilesTest : public ::testing::Test {
protected:
    // The random seed and the test's name form the folder name, so tests with different names do
    // not share one. A folder left by an earlier run with the same pair is removed before use.
    WordContentFilesTest() {
        Statics::ResetAll();
        root =
            fs::temp_directory_path() /
            ("tuvelo-words-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Paths are relative to root. Index keys are sorted two-digit positions in the alphabet:
        // c.a.t is at 1, 0 and 2 and becomes 000102, while d.o.g is at 3, 4 and 5 and becomes
        // 030405. Reordering the alphabet would therefore invalidate the keys.
        files = {
            {"words/dictionary.json",
             R"({"words": "words/words.json", "alphabetList": "words/alphabet.json",
                 "containSplitterChar": true, "splitterChar": ".", "test": "c.a.t"})"},
            {"words/alphabet.json", R"({"id": "alphabet", "ids": ["a", "c", "t", "d", "o", "g"]})"},
            {"words/words.json", R"({"id": "words", "ids": ["c.a.t", "a.c.t", "d.o.g"]})"},
            {"words/indexes.json", R"({"id": "word indexes", "indexes": ["words/index-3.json"]})"},
            {"words/index-3.json",
             Index3(R"(["000102", "c.a.t", "a.c.t", "c.a.t"], ["030405", "d.o.g"])")},
        };
    }
    ~WordContentFilesTest() override {
        fs::remove_all(root);
        Statics::ResetAll();
    }
    // The argument is the inside of the groups array, without its outer brackets. It is pasted in
    // unchecked, so that tests can pass malformed groups.
    static std::string Index3(const std::string& groups) {
        return R"({"id": "index-3", "alphabets": "words/alphabet.json",
                   "idList": "words/words.json", "wordNumbers": 3, "groups": [)" +
               groups + "]}";
    }
    // The map is written out again on each call, so edits made since the last one reach the disk.
    // Files outside the map are left alone.
    bool Load(WordContent& content) {
        for (const auto& [path, text] : files) {
            WriteFile(root / path, text);
        }
        return content.Load(root);
    }

    fs::path root;
    std::map<std::string, std::string> files;
};

TEST_F(WordContentFilesTest, AWholeFolderLoadsIntoADictionaryAndASearch) {
    WordContent content;
    LogCapture log;
    ASSERT_TRUE(Load(content));
    // The index names c.a.t twice in one group, and still nothing is logged: such a repeat is
    // dropped silently.
    EXPECT_TRUE(log.Lines().empty());
    WordDictionary dictionary;
    content.Configure(dictionary);
    dictionary.InitializeHeap();
    EXPECT_TRUE(dictionary.IsTrueWord(LetterTiles("act")));
    EXPECT_FALSE(dictionary.IsTrueWord(LetterTiles("tac")));
    EXPECT_EQ(dictionary.test, "c.a.t");
    ASSERT_EQ(content.Indexes().size(), 1u);
    // This compares pointers: the index and the dictionary name the same word file and must share
    // one list object, not hold equal copies.
    EXPECT_EQ(content.Indexes()[0]->idList, content.WordList());
    EXPECT_EQ(content.Indexes()[0]->Item(0).words, (std::vector<std::string>{"c.a.t", "a.c.t"}))
        << "a word written twice stands once";
    WordSearch search;
    search.wordIndices = content.Indexes();
    // The tiles g, o and d make up the key 030405. The extra x is not in the alphabet and must not
    // stop the search.
    EXPECT_EQ(search.GetTrueWordWith(LetterTiles("godx"), 3, false), "d.o.g");
}

/// Two trees alike to the byte, as laid out.
bool SameTree(const WordTree& a, const WordTree& b) {
    std::string first, second;
    a.AppendTo(first);
    b.AppendTo(second);
    return first == second;
}

/// The compiled words are read instead of the list's JSON only when made from these very files;
/// made from others, damaged, or of another format, they are refused once with the reason and
/// the JSON is read. Either way the game gets the JSON's words and tree.
TEST_F(WordContentFilesTest, CompiledWordsAreReadOnlyWhenMadeFromTheseFiles) {
    // The file lies under root, so the fixture deletes it, but outside the map, so Load never
    // overwrites it.
    const fs::path compiled = root / "built" / "words.bin";
    const std::map<std::string, std::string> original = files;
    const auto edit = [&](const std::function<void(std::string&)>& change) {
        std::string bytes = ReadFile(compiled);
        change(bytes);
        WriteFile(compiled, bytes);
    };
    // The change runs after the compiled file is written and before the load under test. An empty
    // refusal means the compiled file must be used; otherwise it is the reason expected in the
    // log.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string refusal;
    };
    // Changes to the map reach the disk only at the next Load, while edit changes the compiled
    // file at once. With the byte at offset 8 set to 9, the reason given must be the format and
    // not damage.
    const Case cases[] = {
        {"as made", [] {}, ""},
        {"another word list",
         [&] { files["words/words.json"] = R"({"id": "words", "ids": ["c.a.t", "g.o.d"]})"; },
         "made from other word files"},
        {"another alphabet",
         [&] {
             // The words stay the same and none uses x, yet the compiled file must be refused: the
             // alphabet counts as a source too.
             files["words/alphabet.json"] =
                 R"({"id": "alphabet", "ids": ["a", "c", "t", "d", "o", "g", "x"]})";
         },
         "made from other word files"},
        {"a byte changed", [&] { edit([](std::string& b) { b[b.size() - 3] ^= 1; }); },
         "damaged (its bytes do not match its hash)"},
        {"cut short", [&] { edit([](std::string& b) { b.resize(b.size() - 9); }); },
         "damaged (its bytes do not match its hash)"},
        {"another format", [&] { edit([](std::string& b) { b[8] = 9; }); },
         "made by another version of the game (format 9)"},
        {"not compiled", [&] { WriteFile(compiled, "{}"); }, "not a compiled word file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = original;
        WordContent made;
        ASSERT_TRUE(Load(made));
        // No compiled path is set on this content, so the tree comes from the JSON. Writing the
        // file anew for each case also undoes what the previous case did to it.
        WriteFile(compiled,
                  WriteCompiledWords(made.SourcesHash(), *made.WordList(), made.TakeTree()));
        c.change();

        WordContent content;
        content.compiledWords = compiled;
        LogCapture log;
        ASSERT_TRUE(Load(content));
        EXPECT_EQ(content.UsedCompiledWords(), c.refusal.empty());
        if (c.refusal.empty()) {
            // The streamed text is evaluated only when the check fails, so Lines()[0] is not
            // reached on an empty log.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        } else {
            EXPECT_EQ(log.Count(compiled.string() + ": " + c.refusal +
                                "; the words are read from words/words.json"),
                      1u)
                << (log.Lines().empty() ? "nothing logged" : log.Lines()[0]);
        }
        // This reads the files as the case left them, so after the word list is replaced, both
        // sides must hold c.a.t and g.o.d and not the original three words.
        WordContent json;
        ASSERT_TRUE(Load(json));
        EXPECT_EQ(Listed(content.WordList()), Listed(json.WordList()));
        EXPECT_TRUE(SameTree(content.TakeTree(), json.TakeTree()));
    }
}

TEST_F(WordContentFilesTest, BrokenFilesAndBadEntriesAreReportedWithFileAndPath) {
    // The text replaces one file of the folder. The loads flag tells a fault that fails the whole
    // load from one that is reported and skipped, and the message need only be part of a log line.
    struct Case {
        std::string file;
        std::string text;
        bool loads;
        std::string message;
    };
    const std::string alphabet = "words/alphabet.json";
    const std::string index = "words/index-3.json";
    const std::string dictionary = "words/dictionary.json";
    // Positions in the messages count from 0, and a group's key is its item 0, so in a group of
    // 000102, c.a.t and d.o.g the misplaced d.o.g is /groups/0/2. The key 000106 is refused
    // because six tiles end at position 05. A group with a key but no words is skipped, whereas an
    // empty array breaks the file's shape and fails the load. The unfinished index text is 71
    // characters long, so its syntax error is at column 72, just past the end.
    const Case cases[] = {
        {alphabet, R"({"id": "alphabet", "ids": ["a", "c", "t", 4]})", false,
         "words/alphabet.json: /ids/3: expected a string"},
        {alphabet, R"({"id": "alphabet", "ids": ["a", "c", "t", "d", "o", "g", "a"]})", true,
         "words/alphabet.json: /ids/6: the tile ID \"a\" is already at /ids/0; the first one "
         "stands"},
        {alphabet, R"({"id": "alphabet", "ids": [], "colour": 1})", false,
         "words/alphabet.json: unexpected member \"colour\" (expected \"id\" or \"ids\")"},
        {"words/words.json", R"({"id": "words", "ids": [)", false, "words/words.json: "},
        {dictionary,
         R"({"words": "words/words.json", "alphabetList": "words/alphabet.json",
             "containSplitterChar": true, "splitterChar": "::"})",
         false, "words/dictionary.json: /splitterChar: expected a single one-byte character"},
        {dictionary, R"({"alphabetList": "words/alphabet.json"})", false,
         "words/dictionary.json: expected a member \"words\""},
        {"words/indexes.json", R"({"id": "x", "indexes": ["words/index-9.json"]})", false,
         "words/index-9.json"},
        {index, Index3(R"(["0a01", "c.a.t"], ["030405", "d.o.g"])"), true,
         "words/index-3.json: /groups/0/0: the key \"0a01\" is not a list of two-digit alphabet "
         "positions; the group is skipped"},
        {index, Index3(R"(["000106", "c.a.t"], ["030405", "d.o.g"])"), true,
         "words/index-3.json: /groups/0/0: the key \"000106\" points past the alphabet of 6 tile "
         "IDs; the group is skipped"},
        {index, Index3(R"(["000102"], ["030405", "d.o.g"])"), true,
         "words/index-3.json: /groups/0: the group has no words; it is skipped"},
        {index, Index3(R"(["000102", "c.a.t", "d.o.g"], ["030405", "d.o.g"])"), true,
         "words/index-3.json: /groups/0/2: the word \"d.o.g\" is not 3 tiles of the key "
         "\"000102\"; it is skipped"},
        {index, Index3(R"(["000102", "c.a.t"], [])"), false,
         "words/index-3.json: /groups/1: expected an array of 1 to 100001 items, found 0"},
        {index, Index3(R"(["000102", 7])"), false,
         "words/index-3.json: /groups/0/1: expected a string"},
        {index, Index3(R"({"id": "000102"})"), false,
         "words/index-3.json: /groups/0: expected an array of 1 to 100001 items"},
        {index,
         R"({"id": "index-3", "alphabets": "words/alphabet.json", "idList": "words/words.json",
             "wordNumbers": 0, "groups": []})",
         false, "words/index-3.json: /wordNumbers: expected an integer from 1 to 1000, found 0"},
        {index,
         R"({"id": "index-3", "alphabets": "", "idList": "words/words.json",
             "wordNumbers": 3, "groups": []})",
         false, "words/index-3.json: /alphabets: expected the path of a content file"},
        {index, R"({"id": "index-3", "alphabets": "words/alphabet.json", "wordNumbers": 3,)", false,
         "words/index-3.json: line 1, column 72: syntax error"},
        {index,
         R"({"id": "index-3", "alphabets": "words/alphabet.json", "idList": "words/words.json",
             "wordNumbers": 3})",
         false, "words/index-3.json: expected a member \"groups\""},
        {index,
         R"({"id": "index-3", "alphabets": "words/alphabet.json", "idList": "words/words.json",
             "wordNumbers": 3.5, "groups": []})",
         false, "words/index-3.json: /wordNumbers: expected an integer from 1 to 1000"},
        {index,
         R"({"id": "index-3", "alphabets": "words/alphabet.json", "idList": "words/words.json",
             "wordNumbers": 3, "groups": [["000102", ["c.a.t"]]]})",
         false, "words/index-3.json: /groups/0/1: expected a string"},
        {index,
         R"({"id": "index-3", "alphabets": "words/alphabet.json", "idList": "words/words.json",
             "wordNumbers": 3, "groups": [], "size": 9})",
         false, "words/index-3.json: /size: unknown member; expected one of id, alphabets"},
    };
    for (const Case& c : cases) {
        // The fixture's constructor runs once for the whole test, so each case has to clear the
        // statics itself.
        Statics::ResetAll();
        auto saved = files;
        files[c.file] = c.text;
        WordContent content;
        LogCapture log;
        EXPECT_EQ(Load(content), c.loads) << c.message;
        EXPECT_EQ(log.Count(c.message), 1u)
            << c.message << "\nfirst line: " << (log.Lines().empty() ? "" : log.Lines()[0]);
        if (c.loads && c.file == index) {
            // The good group beside the bad one is still there.
            ASSERT_EQ(content.Indexes().size(), 1u) << c.message;
            // At least one, not exactly one: the case that skips a single word keeps both of its
            // groups.
            EXPECT_GE(content.Indexes()[0]->Count(), 1) << c.message;
        }
        files = saved;
    }
}

TEST_F(WordContentFilesTest, AnIndexOverAnAlphabetAboveAHundredIsLeftOut) {
    std::string ids;
    // The IDs run from t0 to t100, which is 101 tiles and one more than the two-digit positions 00
    // to 99 can name.
    for (int i = 0; i < 101; ++i) {
        ids += (i == 0 ? "\"t" : ", \"t") + std::to_string(i) + "\"";
    }
    files["words/big.json"] = R"({"id": "big", "ids": [)" + ids + "]}";
    files["words/index-3.json"] = R"({"id": "index-3", "alphabets": "words/big.json",
        "idList": "words/words.json", "wordNumbers": 3, "groups": []})";
    WordContent content;
    LogCapture log;
    // The dictionary still uses the small alphabet, so only the index is dropped and the load as a
    // whole succeeds.
    EXPECT_TRUE(Load(content));
    EXPECT_TRUE(
        log.Contains("words/index-3.json: /alphabets: the alphabet \"big\" holds 101 tile "
                     "IDs; index keys hold at most 100, so the index is not loaded"));
    EXPECT_TRUE(content.Indexes().empty());
    WordSearch search;
    search.wordIndices = content.Indexes();
    EXPECT_EQ(search.GetTrueWordWith(LetterTiles("cat"), 0, false), "");
}

TEST_F(WordContentFilesTest, APlainWordListBecomesTileTexts) {
    // The text mixes both line endings and has a blank line. The carriage return must not become a
    // tile, the blank line gives no entry, and the words keep their file order.
    WriteFile(root / "list.txt", "cat\r\n\ndog\nact\n");
    std::unique_ptr<IDList> words = ReadWordLines(root / "list.txt");
    ASSERT_NE(words, nullptr);
    std::vector<std::string> texts;
    for (const Acceptable& entry : words->Items()) {
        texts.push_back(entry.ValidID());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"c.a.t", "d.o.g", "a.c.t"}));
    LogCapture log;
    EXPECT_EQ(ReadWordLines(root / "missing.txt"), nullptr);
    EXPECT_TRUE(log.Contains("missing.txt: cannot be read"));
}

// ---- The shipped content ----

class ShippedWordsTest : public ::testing::Test {
protected:
    ShippedWordsTest() { Statics::ResetAll(); }
    ~ShippedWordsTest() override { Statics::ResetAll(); }
};

TEST_F(ShippedWordsTest, TheWordListIsARealEnglishDictionaryWithoutBlockedWords) {
    WordContent content;
    LogCapture log;
    ASSERT_TRUE(content.Load());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    ASSERT_NE(content.WordList(), nullptr);
    EXPECT_GE(content.WordList()->Count(), 40'000);

    std::set<std::string> blocked;
    std::ifstream blockList(DefaultContentDir() / "../tools/wordlist/blocklist.txt");
    ASSERT_TRUE(blockList) << "tools/wordlist/blocklist.txt";
    for (std::string line; std::getline(blockList, line);) {
        if (!line.empty() && line[0] != '#') {
            blocked.insert(line);
        }
    }
    // With an empty blocklist the check of each word below would pass without testing anything.
    EXPECT_GT(blocked.size(), 20u);
    std::string previous;
    for (const Acceptable& entry : content.WordList()->Items()) {
        // The tiles are joined again, c.a.t to cat, because the blocklist is looked up by plain
        // letters.
        const std::vector<std::string> tiles = SplitWord(entry.ValidID(), WordSplit{});
        std::string letters;
        for (const std::string& tile : tiles) {
            ASSERT_TRUE(tile.size() == 1 && tile[0] >= 'a' && tile[0] <= 'z') << entry.ValidID();
            letters += tile;
        }
        ASSERT_GE(letters.size(), 2u);
        ASSERT_LE(letters.size(), 12u);
        ASSERT_EQ(blocked.count(letters), 0u) << letters;
        // Strictly less rules out repeats as well as disorder. The empty starting value sorts
        // before the first word.
        ASSERT_LT(previous, letters) << "sorted, without repeats";
        previous = letters;
    }
    EXPECT_EQ(content.Alphabet()->Count(), 26);
}

TEST_F(ShippedWordsTest, TheBuildsCompiledWordsAreTheShippedWordListAndItsTree) {
    WordContent json;
    ASSERT_TRUE(json.Load(DefaultContentDir(), WordContent::Parts::Dictionary));
    WordContent compiled;
    compiled.compiledWords = BuiltContentFile(wordfiles::kCompiled, DefaultContentDir());
    LogCapture log;
    ASSERT_TRUE(compiled.Load(DefaultContentDir(), WordContent::Parts::Dictionary));
    // This has to stop the test: after a fallback to JSON, the comparisons below would set JSON
    // against JSON and prove nothing.
    ASSERT_TRUE(compiled.UsedCompiledWords())
        << compiled.compiledWords
        << " was not read: " << (log.Lines().empty() ? "it is missing" : log.Lines()[0]);
    EXPECT_TRUE(Listed(compiled.WordList()) == Listed(json.WordList()));
    EXPECT_TRUE(SameTree(compiled.TakeTree(), json.TakeTree()));
}

TEST_F(ShippedWordsTest, TheShippedIndexesAreWhatTheIndexBuilderMakes) {
    WordContent content;
    ASSERT_TRUE(content.Load());
    std::vector<int> lengths;
    for (WordIndex* index : content.Indexes()) {
        lengths.push_back(index->WordNumbers());
    }
    EXPECT_EQ(lengths, std::vector<int>(std::begin(wordfiles::kShippedLengths),
                                        std::end(wordfiles::kShippedLengths)));
    const auto made = MakeIndexFiles(content, lengths);
    // The loop below checks only the files it is handed, so the number is fixed first: one for
    // each length and one more.
    ASSERT_EQ(made.size(), lengths.size() + 1);
    for (const auto& [path, text] : made) {
        // The comparison is byte for byte. EXPECT_TRUE keeps a failure to the path and the advice,
        // where EXPECT_EQ would print both texts.
        EXPECT_TRUE(ReadFile(DefaultContentDir() / path) == text)
            << path << " differs from what build-word-indexes makes; rebuild it";
    }
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

TEST(PlainIDListTest, TheShippedWordListReadsAsTheJsonReaderReadsIt) {
    const Result<std::string> text = ContentFile::ReadText("words/words.json");
    ASSERT_TRUE(text.IsValid()) << text.Error();
    const std::unique_ptr<IDList> plain = ReadPlainIDList(*text);
    ASSERT_NE(plain, nullptr)
        << "the shipped list is written plainly, so start-up takes the fast way";
    const std::unique_ptr<IDList> json = ReadIDList(ContentFile::Parse("words.json", *text), false);
    EXPECT_EQ(Listed(plain.get()), Listed(json.get()));
}

TEST(PlainIDListTest, AnythingElseIsLeftToTheJsonReader) {
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {
        {R"({"id": "w", "ids": ["c.a.t", "d.o.g"]})", true},
        {" {\n\"id\":\"w\",\t\"ids\":[]}\n", true},
        {R"({"id": "w", "ids": ["c.a.t",]})", false},
        {R"({"ids": ["c.a.t"], "id": "w"})", false},
        {R"({"id": "w", "ids": ["c\u002et"]})", false},
        {R"({"id": "w", "ids": ["caf\u00e9"]})", false},
        {"{\"id\": \"w\", \"ids\": [\"caf\xc3\xa9\"]}", false},
        {R"({"id": "w", "ids": ["c.a.t"], "x": 1})", false},
        {R"({"id": "w", "ids": ["c.a.t"]} [])", false},
        {R"({"id": "w", "ids": [1]})", false},
        {R"({"id": "w", "ids": ["c.a.t")", false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<IDList> plain = ReadPlainIDList(c.text);
        EXPECT_EQ(plain != nullptr, c.plain) << c.text;
        // What the plain reader accepts, it must read exactly as the JSON reader does.
        if (plain != nullptr) {
            LogCapture log;
            const auto json = ReadIDList(ContentFile::Parse("w.json", c.text), false);
            EXPECT_EQ(Listed(plain.get()), Listed(json.get())) << c.text;
        }
    }
}

}  // namespace
}  // namespace tuvelo
