#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace
}  // namespace tuvelo
