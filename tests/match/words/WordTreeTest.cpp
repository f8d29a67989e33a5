#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "match/words/PackedBytes.h"
#include "match/words/WordTree.h"
#include "platform/Random.h"

namespace tuvelo {
namespace {

std::vector<std::string> RandomWord(int alphabetSize) {
    std::vector<std::string> word(static_cast<std::size_t>(Random::Range(1, 6)));
    for (std::string& tile : word) {
        // Mostly one letter; now and then a longer ID, which takes the tree's slower path.
        tile = std::string(1, static_cast<char>('a' + Random::Range(0, alphabetSize)));
        if (Random::Range(0, 10) == 0) {
            tile += "x";
        }
    }
    return word;
}

bool IsWord(const WordTree& tree, const std::vector<std::string>& word) {
    return tree.IsWord(std::span<const std::string>(word));
}

void Insert(WordTree& tree, const std::vector<std::string>& word) {
    const std::vector<std::string_view> pieces(word.begin(), word.end());
    tree.Insert(pieces);
}

/// The tree answers as a plain set of the inserted words of two or more tiles, whether it is
/// being built, compacted, or built on again after compacting.
TEST(WordTreeTest, AnswersAsASetOfTheInsertedWordsInEveryForm) {
    Random::Seed(42);
    WordTree tree;
    for (char c = 'a'; c < 'f'; ++c) {
        tree.AddRoot(std::string(1, c));
    }
    std::set<std::vector<std::string>> inserted;
    auto check = [&](const char* form) {
        Random::Seed(7);
        for (int i = 0; i < 3000; ++i) {
            const std::vector<std::string> probe = RandomWord(6);
            const bool expected = inserted.count(probe) > 0;
            ASSERT_EQ(IsWord(tree, probe), expected) << form << " probe " << i;
        }
        for (const auto& word : inserted) {
            ASSERT_TRUE(IsWord(tree, word)) << form;
        }
    };
    auto insertSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<std::string> word = RandomWord(6);
            Insert(tree, word);
            if (word.size() >= 2 && word[0].size() == 1 && word[0][0] < 'f') {
                inserted.insert(word);
            }
        }
    };
    insertSome(1500);
    check("building");
    const std::size_t nodes = tree.NodeCount();
    tree.Compact();
    EXPECT_EQ(tree.NodeCount(), nodes);
    check("compact");
    insertSome(500);
    check("built on");
    tree.Compact();
    check("compact again");
}

TEST(WordTreeTest, CompactingKeepsEachNodesChildrenInOrder) {
    WordTree tree;
    tree.AddRoot("s");
    const std::string_view words[][3] = {{"s", "o", "n"}, {"s", "a", "d"}, {"s", "o", "b"}};
    for (const auto& word : words) {
        tree.Insert(word);
    }
    tree.Compact();
    EXPECT_EQ(tree.Root("s").ChildsKey(), (std::vector<std::string>{"o", "a"}));
    EXPECT_EQ(tree.Root("s")["o"].ChildsKey(), (std::vector<std::string>{"n", "b"}));
    EXPECT_EQ(tree.NodeCount(), 6u);
    EXPECT_FALSE(tree.AddRoot("s"));
    EXPECT_GT(tree.MemoryBytes(), 0u);
}

/// Every node of `a` and `b` alike: the same children in the same order, the same word ends.
void ExpectSameNodes(WordTree::Node a, WordTree::Node b, const std::string& path) {
    ASSERT_EQ(a.IsEnd(), b.IsEnd()) << path;
    const std::vector<std::string> keys = a.ChildsKey();
    ASSERT_EQ(keys, b.ChildsKey()) << path;
    for (const std::string& key : keys) {
        ExpectSameNodes(a[key], b[key], path + "." + key);
    }
}

/// Staging a whole list and compacting once builds the tree that inserting the words one by one
/// builds: the same nodes, children in the same (insertion) order, the same answers; words with
/// no root are refused alike, one-tile words add nothing, repeats change nothing.
TEST(WordTreeTest, StagingTheWordsBuildsTheTreeThatInsertingThemBuilds) {
    for (const bool compactFirst : {false, true}) {
        Random::Seed(11);
        WordTree inserted;
        WordTree staged;
        for (char c = 'a'; c < 'f'; ++c) {
            inserted.AddRoot(std::string(1, c));
            staged.AddRoot(std::string(1, c));
        }
        if (compactFirst) {
            staged.Compact();  // a laid-out tree of roots only builds the same way
        }
        std::vector<std::vector<std::string>> words;
        for (int i = 0; i < 4000; ++i) {
            words.push_back(RandomWord(7));  // 'f' and 'g' have no root
        }
        words.push_back(words[10]);
        for (const auto& word : words) {
            const std::vector<std::string_view> pieces(word.begin(), word.end());
            ASSERT_EQ(staged.Stage(pieces), inserted.Insert(pieces));
        }
        EXPECT_FALSE(staged.IsWord(std::span<const std::string>(words[10]))) << "not yet in";
        inserted.Compact();
        staged.Compact();
        ASSERT_TRUE(staged.IsCompact());
        EXPECT_EQ(staged.NodeCount(), inserted.NodeCount());
        for (char c = 'a'; c < 'f'; ++c) {
            ExpectSameNodes(staged.Root(std::string(1, c)), inserted.Root(std::string(1, c)),
                            std::string(1, c));
        }
        Random::Seed(5);
        for (int i = 0; i < 3000; ++i) {
            const std::vector<std::string> probe = RandomWord(7);
            ASSERT_EQ(IsWord(staged, probe), IsWord(inserted, probe)) << "probe " << i;
        }
    }
}

/// A laid-out tree written to bytes reads back as the same tree; bytes that would send a lookup
/// or a child list outside the tree are refused, saying which part does not hold.
TEST(WordTreeTest, ATreeReadBackIsTheTreeWrittenAndBrokenBytesAreRefused) {
    WordTree tree;
    for (const char* root : {"a", "b", "c"})
        tree.AddRoot(root);
    const std::string_view words[][3] = {{"a", "b", "c"}, {"b", "a", "a"}, {"c", "a", "b"}};
    for (const auto& word : words)
        tree.Insert(word);
    tree.Compact();
    std::string bytes;
    tree.AppendTo(bytes);

    packed::Reader reader(bytes);
    Result<WordTree> read = WordTree::ReadFrom(reader);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(reader.AtEnd());
    for (char c : std::string("abc"))
        ExpectSameNodes(read->Root(std::string(1, c)), tree.Root(std::string(1, c)), {c});
    std::string again;
    read->AppendTo(again);
    EXPECT_EQ(again, bytes);

    // The layout: the three one-letter IDs (a count, then each with its length), the roots,
    // then the nodes (8 bytes each: low mask, first child), their counts, symbols and ranks.
    const std::size_t nodes = tree.NodeCount();
    const std::size_t nodesAt = 4 + 3 * 5 + (8 + 3 * 4) + 8;
    const std::size_t ranksAt = nodesAt + 8 * nodes + 2 * (8 + 4 * nodes) + 8;
    const auto put = [](std::string& b, std::size_t at, std::uint32_t value) {
        std::memcpy(b.data() + at, &value, 4);
    };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        std::string refusal;
    };
    const Case cases[] = {
        {"a child block past the end", [&](std::string& b) { put(b, nodesAt + 4, 1000); },
         "node 0 points outside the tree"},
        {"a rank past its block", [&](std::string& b) { put(b, ranksAt + 4 * 3, 7); },
         "points outside the tree"},
        {"an ID twice", [&](std::string& b) { b[4 + 5 + 4] = 'a'; },
         "the tile ID \"a\" comes twice"},
        {"cut short", [&](std::string& b) { b.resize(b.size() - 2); },
         "the tree's tables do not read"},
    };
    for (const Case& c : cases) {
        std::string broken = bytes;
        c.damage(broken);
        packed::Reader in(broken);
        const Result<WordTree> refused = WordTree::ReadFrom(in);
        ASSERT_FALSE(refused) << c.name;
        EXPECT_NE(refused.Error().find(c.refusal), std::string::npos)
            << c.name << ": " << refused.Error();
    }
}

/// A list long enough to be laid out on several threads gives the tree that inserting its words
/// one by one gives.
TEST(WordTreeTest, ALongStagedListLaidOutOnSeveralThreadsIsTheInsertedTree) {
    Random::Seed(23);
    WordTree inserted;
    WordTree staged;
    for (char c = 'a'; c < 'f'; ++c) {
        inserted.AddRoot(std::string(1, c));
        staged.AddRoot(std::string(1, c));
    }
    for (int i = 0; i < 60000; ++i) {
        const std::vector<std::string> word = RandomWord(7);
        const std::vector<std::string_view> pieces(word.begin(), word.end());
        ASSERT_EQ(staged.Stage(pieces), inserted.Insert(pieces));
    }
    inserted.Compact();
    staged.Compact();
    EXPECT_EQ(staged.NodeCount(), inserted.NodeCount());
    for (char c = 'a'; c < 'f'; ++c) {
        ExpectSameNodes(staged.Root(std::string(1, c)), inserted.Root(std::string(1, c)),
                        std::string(1, c));
    }
}

/// Words staged into a tree that already holds words are inserted one by one at the compaction.
TEST(WordTreeTest, WordsStagedOntoATreeWithWordsAreAllFound) {
    WordTree tree;
    tree.AddRoot("c");
    const std::string_view cat[] = {"c", "a", "t"};
    const std::string_view cut[] = {"c", "u", "t"};
    const std::string_view cab[] = {"c", "a", "b"};
    tree.Insert(cat);
    tree.Compact();
    tree.Stage(cut);
    tree.Insert(cab);
    tree.Compact();
    EXPECT_TRUE(tree.IsWord(std::span<const std::string_view>(cat)));
    EXPECT_TRUE(tree.IsWord(std::span<const std::string_view>(cut)));
    EXPECT_TRUE(tree.IsWord(std::span<const std::string_view>(cab)));
    EXPECT_EQ(tree.Root("c").ChildsKey(), (std::vector<std::string>{"a", "u"}));
    EXPECT_EQ(tree.NodeCount(), 6u);
}

}  // namespace
}  // namespace tuvelo
