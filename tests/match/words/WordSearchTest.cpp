/*
 * Checks the word search in two ways: on small hand-made indexes whose answers can be worked out
 * by eye, and on the shipped indexes against a deliberately plain second implementation. The
 * hand-made tests fill the search through Use; the fixture owns the indexes and the search only
 * points to them. The shipped tests load the content once, run both implementations from the same
 * seed and compare the word, the counts pointer and the next random draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/words/WordContent.h"
#include "match/words/WordSearch.h"
#include "match/words/WordText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"

namespace tuvelo {
namespace {

std::vector<std::string> Tiles(const std::string& letters) {
    return LetterTiles(letters);
}

/// Indexes built from a handful of words over the alphabet a to z.
class WordSearchTest : public ::testing::Test {
protected:
    WordSearchTest() { Statics::ResetAll(); }
    ~WordSearchTest() override { Statics::ResetAll(); }

    // Replaces the word list and its indexes, then refills the search's pointer list, since the
    // earlier pointers die with the old indexes. The order of the new indexes is the order they
    // are tried in when no length is given.
    void Use(std::vector<std::string> words, std::vector<int> lengths) {
        _words = std::make_unique<IDList>("words", std::move(words));
        _indexes = GenerateWordIndexes(_alphabet, *_words, lengths);
        search.wordIndices.clear();
        for (auto& index : _indexes) {
            search.wordIndices.push_back(index.get());
        }
    }

    WordSearch search;

private:
    IDList _alphabet{"alphabet", Tiles("abcdefghijklmnopqrstuvwxyz")};
    std::unique_ptr<IDList> _words;
    std::vector<std::unique_ptr<WordIndex>> _indexes;
};

// Length 0 asks for words of any length. With the tiles a, b, c, z the word a.b.a.c fails for want
// of a second a, yet length 0 finds a.b.c in the 3-tile index.
TEST_F(WordSearchTest, AWordNeedsEveryTileInNumberAndThreeDistinctTiles) {
    struct Case {
        std::string field;
        int length;
        std::string expected;
    };
    Use({"a.b.a.c", "a.b.a", "a.b.c", "d.d.d.d"}, {3, 4});
    const Case cases[] = {
        {"aabc", 4, "a.b.a.c"},  // three distinct tiles, a twice
        {"aba", 3, ""},          // a.b.a has only two distinct tiles
        {"ab", 0, ""},           // c is missing
        {"dddddd", 4, ""},       // one distinct tile, however many
        {"abcz", 4, ""},         // a.b.a.c needs a twice
        {"abcz", 0, "a.b.c"},   {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search.GetTrueWordWith(Tiles(c.field), c.length, false), c.expected) << c.field;
        const TileCounts* counts = search.GetTrueCombinationWith(Tiles(c.field), c.length, false);
        EXPECT_EQ(counts != nullptr, !c.expected.empty()) << c.field;
    }
}

TEST_F(WordSearchTest, ALengthWithoutAnIndexAnswersNothingAndIsReportedOnce) {
    Use({"c.a.t", "c.a.t.s"}, {3, 4});
    EXPECT_EQ(search.GetIndicesList(0).size(), 2u);
    ASSERT_EQ(search.GetIndicesList(4).size(), 1u);
    EXPECT_EQ(search.GetIndicesList(4)[0]->WordNumbers(), 4);
    // The capture spans both lookups for length 5, so a count of one shows that the second one
    // stays quiet.
    LogCapture log;
    EXPECT_EQ(search.GetTrueWordWith(Tiles("cats"), 5, true), "");
    EXPECT_EQ(search.GetTrueCombinationWith(Tiles("cats"), 5, false), nullptr);
    EXPECT_EQ(log.Count("there is no word index for words of 5 tiles"), 1u);
    EXPECT_EQ(search.GetTrueWordWith(Tiles("cats"), 4, false), "c.a.t.s");
    EXPECT_EQ(search.GetTrueWordWith(Tiles("cats"), 0, false), "c.a.t") << "shortest index first";
}

TEST_F(WordSearchTest, TheAnswerIsTheIndexsOwnCachedCounts) {
    Use({"d.o.g", "c.a.t"}, {3});
    const TileCounts* counts = search.GetTrueCombinationWith(Tiles("tacdog"), 0, false);
    ASSERT_NE(counts, nullptr);
    // Compares addresses, not contents: the result must be the entry held by the index. The field
    // can form both words, and without shuffling group 0, which holds d.o.g, wins.
    EXPECT_EQ(counts, &search.wordIndices[0]->GetAt(0)) << "the first group in order";
    EXPECT_EQ(counts->Get("o"), 1);
}

// ---- The search against a plain reading of its rules, over the shipped indexes ----

/// The search exactly as the game describes it: counts by tile ID, a shuffled order drawn by
/// taking random positions out one by one, the counts read through GetAt.
struct Found {
    const TileCounts* counts = nullptr;
    std::string word;
};
// With wordCount 0 all indexes are tried in order, otherwise just the first one of that length; an
// unknown length leaves the list empty and returns an empty Found.
Found PlainSearch(const std::vector<WordIndex*>& all, const std::vector<std::string>& chars,
                  int wordCount, bool random) {
    const TileCounts available = ExtractIDCount(chars);
    std::vector<WordIndex*> indexes;
    for (WordIndex* index : all) {
        if (wordCount == 0 || index->WordNumbers() == wordCount) {
            indexes.push_back(index);
            if (wordCount != 0) {
                break;
            }
        }
    }
    for (WordIndex* index : indexes) {
        if (static_cast<int>(chars.size()) < index->WordNumbers()) {
            continue;
        }
        std::vector<int> left;
        for (int g = 0; g < index->Count(); ++g) {
            left.push_back(g);
        }
        // The order is drawn even when random is false and it goes unused, because the test
        // compares the generator's state after the search in both modes. An index of 3 groups
        // takes three draws, from ranges of 3, 2 and 1.
        std::vector<int> order;
        while (!left.empty()) {
            const int at = Random::Range(0, static_cast<int>(left.size()));
            order.push_back(left[static_cast<std::size_t>(at)]);
            left.erase(left.begin() + at);
        }
        for (int i = 0; i < index->Count(); ++i) {
            const int group = random ? order[static_cast<std::size_t>(i)] : i;
            const TileCounts& counts = index->GetAt(group);
            int satisfied = 0;
            for (const auto& [id, need] : counts) {
                // A missing tile ends the count early and a tile in short supply adds 0; either
                // way satisfied stays below counts.Size().
                if (!available.Contains(id)) {
                    break;
                }
                satisfied += available.Get(id) >= need ? 1 : 0;
            }
            // For a.b.a.c against a, a, b, c the three IDs are all met, 3 of 3, so it matches;
            // a.b.a reaches 2 of 2 and fails the minimum of three.
            if (satisfied >= 3 && satisfied >= counts.Size()) {
                return {&counts, index->GetWordAt(group)};
            }
        }
    }
    return {};
}

/// A random field of `size` tiles, from the letters in `letters`.
std::vector<std::string> RandomField(int size, const std::string& letters) {
    std::vector<std::string> field;
    for (int i = 0; i < size; ++i) {
        field.emplace_back(
            1,
            letters[static_cast<std::size_t>(Random::Range(0, static_cast<int>(letters.size())))]);
    }
    return field;
}

class ShippedSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Statics::ResetAll();
        content = new WordContent();
        ASSERT_TRUE(content->Load(DefaultContentDir(), WordContent::Parts::Indexes));
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    static WordContent* content;
};
WordContent* ShippedSearchTest::content = nullptr;

TEST_F(ShippedSearchTest, FindsWhatThePlainReadingFindsAndDrawsTheSame) {
    WordSearch search;
    search.wordIndices = content->Indexes();
    const std::string common = "etaoinshrdlucmfwypvbgk";
    for (int trial = 0; trial < 300; ++trial) {
        // Each trial seeds itself from its number, so a failing one can be repeated alone. Every
        // tenth field has 60 tiles, the rest 0 to 11, empty fields included.
        Random::Seed(1000 + static_cast<std::uint64_t>(trial));
        const int size = trial % 10 == 0 ? 60 : Random::Range(0, 12);
        const std::string letters = trial % 3 == 0 ? "qxzjvkw" : common;
        const std::vector<std::string> field = RandomField(size, letters);
        const int wordCount = Random::Range(0, 10);  // 9 has no index
        const bool random = trial % 2 == 0;
        const std::uint64_t seed = Random::NextU64();

        Random::Seed(seed);
        const Found expected = PlainSearch(search.wordIndices, field, wordCount, random);
        // The next value after the search stands for the generator's state: one draw more or fewer
        // in the tested search would give a different number below.
        const std::uint64_t after = Random::NextU64();

        Random::Seed(seed);
        const std::string word = search.GetTrueWordWith(field, wordCount, random);
        EXPECT_EQ(word, expected.word) << "trial " << trial;
        EXPECT_EQ(Random::NextU64(), after) << "trial " << trial << ": the draws differ";

        Random::Seed(seed);
        EXPECT_EQ(search.GetTrueCombinationWith(field, wordCount, random), expected.counts)
            << "trial " << trial;
    }
}

TEST_F(ShippedSearchTest, FormableListsExactlyTheWordsAPlainCountAllows) {
    WordSearch search;
    search.wordIndices = content->Indexes();
    struct Need {
        std::string word;
        std::map<std::string, int> tiles;
    };
    std::vector<Need> needs;
    // Flattens the indexes into one list of words with their tile needs, counted from the word
    // text and not from the stored counts.
    for (WordIndex* index : search.wordIndices) {
        for (const Words& group : index->Items()) {
            for (const std::string& word : group.words) {
                Need need{word, {}};
                for (const std::string& tile : SplitWord(word, WordSplit{})) {
                    ++need.tiles[tile];
                }
                needs.push_back(std::move(need));
            }
        }
    }
    Random::Seed(77);
    for (int trial = 0; trial < 40; ++trial) {
        const std::vector<std::string> field =
            RandomField(Random::Range(3, 61), "abcdefghijklmnopqrstuvwxyz");
        std::map<std::string, int> have;
        for (const std::string& tile : field) {
            ++have[tile];
        }
        std::vector<std::string> expected;
        for (const Need& need : needs) {
            const bool fits = std::all_of(need.tiles.begin(), need.tiles.end(), [&](const auto& n) {
                auto it = have.find(n.first);
                return it != have.end() && it->second >= n.second;
            });
            // The map has one entry per distinct tile, so its size serves the three-distinct-tiles
            // rule: a word like a.b.a has 2 entries and is left out even when it fits.
            if (fits && need.tiles.size() >= 3) {
                expected.push_back(need.word);
            }
        }
        const std::vector<std::string_view> views = search.FormableWords(field);
        std::vector<std::string> found(views.begin(), views.end());
        // The order of the result is not under test, so both lists are sorted; as they are lists
        // and not sets, a word returned twice would still fail.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "trial " << trial;
    }
}

}  // namespace
}  // namespace tuvelo
