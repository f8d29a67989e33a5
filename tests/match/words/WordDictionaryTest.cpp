/*
 * Checks the word tree that WordDictionary builds from an alphabet and a word list, and the
 * answers it gives for sequences of tiles. Build makes both lists, points the dictionary at them
 * and calls InitializeHeap; only then can words be asked for or nodes walked. Settings such as
 * containSplitterChar, and any LogCapture meant to see the reports on bad words, must be in place
 * before Build, since the words are split and reported there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/words/WordDictionary.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {

/// A dictionary over the given alphabet and word texts (tile IDs joined by ".").
class WordDictionaryTest : public ::testing::Test {
protected:
    void Build(std::vector<std::string> alphabet, std::vector<std::string> words) {
        _alphabet = std::make_unique<IDList>("alphabet", std::move(alphabet));
        _words = std::make_unique<IDList>("words", std::move(words));
        // The dictionary gets plain pointers, so the fixture keeps the lists alive. A second Build
        // replaces the lists and must set both pointers again before the tree is rebuilt.
        dictionary.alphabetList = _alphabet.get();
        dictionary.words = _words.get();
        dictionary.InitializeHeap();
    }
    // The text is split at dots whatever the dictionary's own splitter settings are.
    bool Is(const std::string& text) const {
        return dictionary.IsTrueWord(WordDictionary::GetWordInArray(text, true, '.'));
    }

    WordDictionary dictionary;

private:
    std::unique_ptr<IDList> _alphabet;
    std::unique_ptr<IDList> _words;
};

TEST_F(WordDictionaryTest, AWordIsExactlyAListedSequenceOfTwoOrMoreTiles) {
    // One word is the beginning of another, so both orders are tried: a.b.c may extend a finished
    // a.b, or a.b may end on a node that a.b.c already made.
    for (bool shortFirst : {true, false}) {
        std::vector<std::string> words{"a.b", "a.b.c", "b", "c.a.t"};
        if (!shortFirst) {
            std::swap(words[0], words[1]);
        }
        Build({"a", "b", "c", "t"}, words);
        EXPECT_TRUE(Is("a.b")) << shortFirst;
        EXPECT_TRUE(Is("a.b.c")) << shortFirst;
        EXPECT_FALSE(Is("a")) << "a beginning of a word is not a word";
        EXPECT_FALSE(Is("b")) << "a one-tile entry never makes a word";
        EXPECT_FALSE(Is("b.a")) << "order matters";
        EXPECT_FALSE(Is("a.b.c.a")) << "past the end of the word";
        EXPECT_FALSE(Is("c.a")) << "a beginning of a word";
        EXPECT_TRUE(Is("c.a.t"));
    }
}

TEST_F(WordDictionaryTest, TilesOutsideTheTreeAnswerFalse) {
    Build({"a", "b"}, {"a.b", "a.x.y"});
    EXPECT_FALSE(dictionary.IsTrueWord(std::vector<std::string>{}));
    EXPECT_FALSE(Is("z.a"));
    EXPECT_FALSE(Is("a.z"));
    EXPECT_TRUE(Is("a.x.y")) << "only a word's first tile must be in the alphabet";
}

TEST_F(WordDictionaryTest, BadWordsAreReportedOnceAndSkipped) {
    LogCapture log;
    dictionary.containSplitterChar = true;
    // Entries count from 0, so the empty text is entry 2. With a splitter it splits into one empty
    // tile, and is therefore reported as an unknown first tile and not as an empty entry.
    Build({"a", "b", "a"}, {"q.a", "a.b", ""});
    EXPECT_TRUE(Is("a.b"));
    EXPECT_EQ(log.Count("\"q.a\" starts with the tile \"q\", which is not in the alphabet"), 1u);
    EXPECT_EQ(log.Count("entry 2 \"\" starts with the tile \"\""), 1u);
    EXPECT_EQ(dictionary.Tree().RootCount(), 2) << "a repeated alphabet ID keeps one root";
}

TEST_F(WordDictionaryTest, WithoutASplitterEveryCharacterIsATile) {
    dictionary.containSplitterChar = false;
    LogCapture log;
    // Without a splitter an empty text gives no tiles at all, hence a different message from the
    // one in the splitter case.
    Build({"c", "a", "t"}, {"cat", ""});
    EXPECT_TRUE(dictionary.IsTrueWord(std::vector<std::string>{"c", "a", "t"}));
    EXPECT_TRUE(log.Contains("entry 1 is empty; skipped"));
}

TEST(WordSplitTest, SplitsAsTheStoredFormSays) {
    struct Case {
        std::string text;
        bool splitter;
        std::vector<std::string> pieces;
    };
    // With a splitter there is one piece more than there are splitters, and empty pieces are kept:
    // a..b has two dots and gives three. Without one, the two bytes c3 a9 form one tile, while a
    // c3 at the end of the text, with nothing to complete it, stands alone.
    const Case cases[] = {
        {"a.b.a", true, {"a", "b", "a"}},
        {"ab", true, {"ab"}},
        {"", true, {""}},
        {"a..b", true, {"a", "", "b"}},
        {"a.", true, {"a", ""}},
        {"cat", false, {"c", "a", "t"}},
        {"", false, {}},
        {"\xc3\xa9t\xc3", false, {"\xc3\xa9", "t", "\xc3"}},  // a UTF-8 letter stays whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordDictionary::GetWordInArray(c.text, c.splitter, '.'), c.pieces) << c.text;
    }
    // The one-argument form takes the splitter from the dictionary itself.
    WordDictionary dashes;
    dashes.splitterChar = '-';
    EXPECT_EQ(dashes.GetWordInArray("x-y"), (std::vector<std::string>{"x", "y"}));
}

TEST_F(WordDictionaryTest, NodesShowTheTreeInInsertionOrder) {
    // The node n is made while adding a.n.d and only later marked as an end by a.n. It keeps its
    // place between t and s.
    Build({"a", "b"}, {"a.t", "a.n.d", "a.n", "a.s"});
    WordDictionary::Node a = dictionary["a"];
    ASSERT_TRUE(a.IsValid());
    EXPECT_FALSE(a.IsEnd());
    EXPECT_EQ(a.ChildsKey(), (std::vector<std::string>{"t", "n", "s"}));
    EXPECT_TRUE(a["n"].IsEnd());
    EXPECT_TRUE(a["n"]["d"].IsEnd());
    EXPECT_FALSE(a["z"].IsValid());
    EXPECT_FALSE(dictionary["z"].IsValid());
    EXPECT_TRUE(dictionary["b"].ChildsKey().empty());

    LogCapture log;
    EXPECT_TRUE(a.Contain("s", true));
    EXPECT_FALSE(a.Contain("q"));
    a.LogChilds();
    // Only the call with true logs its answer, so the failed lookup of q leaves no line here.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[Tuvelo] contain: True --- id: s", "[Tuvelo] child count: 3",
                               "[Tuvelo] k: t --- v: t", "[Tuvelo] k: n --- v: n",
                               "[Tuvelo] k: s --- v: s", "[Tuvelo] Child Log End -----"}));
}

TEST_F(WordDictionaryTest, AddingToALoadedTreeKeepsTheFirstChild) {
    Build({"a"}, {"a.b"});
    WordDictionary::Node a = dictionary["a"];
    // Adding an existing child returns the node already there, and the false does not clear its
    // end mark.
    WordDictionary::Node b = a.AddChild("b", false);
    EXPECT_TRUE(b.IsEnd()) << "the first child stays";
    a.AddChild("c", true);
    EXPECT_TRUE(Is("a.c"));
    EXPECT_EQ(dictionary["a"].ChildsKey(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(WordDictionaryTest, TheEditorCheckLogsItsAnswer) {
    Build({"c"}, {"c.a.t"});
    LogCapture log;
    dictionary.test = "c.a.t";
    dictionary.TestIsTureWord();
    dictionary.test = "c.a";
    dictionary.TestIsTureWord();
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[Tuvelo] c.a.t is: True", "[Tuvelo] c.a is: False"}));
}

TEST_F(WordDictionaryTest, ReloadingStartsFromNothing) {
    Build({"a", "b"}, {"a.b"});
    EXPECT_TRUE(Is("a.b"));
    Build({"a", "b"}, {"b.a"});
    EXPECT_FALSE(Is("a.b"));
    EXPECT_TRUE(Is("b.a"));
    dictionary.alphabetList = nullptr;
    LogCapture log;
    // The old tree must be dropped even when there is no alphabet to build from, so b.a is no
    // longer a word.
    dictionary.InitializeStartPoints();
    EXPECT_TRUE(log.Contains("no alphabet is set"));
    EXPECT_FALSE(Is("b.a"));
}

}  // namespace
}  // namespace tuvelo
