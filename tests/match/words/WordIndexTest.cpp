/*
 * Checks how WordIndex turns words into keys, groups words that share the same tiles, and turns
 * keys back into tile counts. The conversions use a static table of alphabet positions, shared by
 * all indexes, which FillAlphabetIndices must fill before keys are made or groups generated; GetAt
 * fills it on its own. The fixture therefore resets the statics around each test, so that no table
 * carries over. The last test covers a single group of words without any index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/words/WordIndex.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"

namespace tuvelo {
namespace {

/// An alphabet of `size` one- or two-letter IDs: a, b, ..., z, aa, ab, ...
std::vector<std::string> Alphabet(int size) {
    std::vector<std::string> ids;
    for (int i = 0; i < size; ++i) {
        // After z the IDs have two letters: position 26 is aa, and position 40 gives 14, hence ao.
        // The scheme stays within a to z up to 702 IDs.
        ids.push_back(i < 26 ? std::string(1, static_cast<char>('a' + i))
                             : std::string{static_cast<char>('a' + (i - 26) / 26),
                                           static_cast<char>('a' + (i - 26) % 26)});
    }
    return ids;
}

class WordIndexTest : public ::testing::Test {
protected:
    WordIndexTest() { Statics::ResetAll(); }
    ~WordIndexTest() override { Statics::ResetAll(); }

    // Lists and indexes are held through pointers, so a returned reference stays valid when a
    // later call makes the vectors grow.
    WordIndex& Index(int length, std::vector<std::string> words) {
        _lists.push_back(std::make_unique<IDList>("words", std::move(words)));
        _indexes.push_back(std::make_unique<WordIndex>("index"));
        WordIndex& index = *_indexes.back();
        index.alphabets = &alphabet;
        index.idList = _lists.back().get();
        index.wordNumbers = length;
        return index;
    }

    IDList alphabet{"alphabet", Alphabet(50)};

private:
    std::vector<std::unique_ptr<IDList>> _lists;
    std::vector<std::unique_ptr<WordIndex>> _indexes;
};

TEST_F(WordIndexTest, KeysAreTheSortedTwoDigitPositions) {
    WordIndex& index = Index(3, {});
    index.FillAlphabetIndices();
    const std::string f = alphabet.Item(5).ValidID();
    const std::string ao = alphabet.Item(40).ValidID();
    // Position 5 is f and position 40 is ao, so f.ao.f gives 05, 40, 05, sorted to 050540. Sorting
    // is what gives m.d.m and d.m.m the same key.
    EXPECT_EQ(WordIndex::ConvertToIndex(f + "." + ao + "." + f), "050540");
    EXPECT_EQ(WordIndex::ConvertToIndex("m.d.m"), "031212");
    EXPECT_EQ(WordIndex::ConvertToIndex("d.m.m"), "031212");
    const TileCounts counts = WordIndex::StringToDictionary("050540");
    EXPECT_EQ(counts.Entries(), (std::vector<TileCounts::Entry>{{f, 2}, {ao, 1}}));
}

TEST_F(WordIndexTest, GeneratingGroupsWordsOfOneLengthByTheirTiles) {
    // The words a.b and c.a.t.s have the wrong length and are left out, and the second c.a.t is
    // not added again. Groups and their words stand in order of first appearance.
    WordIndex& index =
        Index(3, {"c.a.t", "a.b", "a.c.t", "c.a.t.s", "d.o.g", "c.a.t", "t.a.c", "g.o.d"});
    index.FillAlphabetIndices();
    index.GenerateIndexes();
    ASSERT_EQ(index.Count(), 2);
    EXPECT_EQ(index.Item(0).id, WordIndex::ConvertToIndex("c.a.t"));
    EXPECT_EQ(index.Item(0).words, (std::vector<std::string>{"c.a.t", "a.c.t", "t.a.c"}));
    EXPECT_EQ(index.Item(1).words, (std::vector<std::string>{"d.o.g", "g.o.d"}));
    index.GenerateIndexes();  // again: nothing new
    EXPECT_EQ(index.Item(0).words.size(), 3u);
}

TEST_F(WordIndexTest, WithoutAPositionTableGeneratingChangesNothing) {
    WordIndex& index = Index(3, {"c.a.t"});
    LogCapture log;
    index.GenerateIndexes();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "[Tuvelo -- ERROR] Fill The Indices First!(With inspector button)"}));
    EXPECT_EQ(WordIndex::ConvertToIndex("c.a.t"), "");
}

TEST_F(WordIndexTest, UnknownTilesAndOversizedAlphabetsAreRefused) {
    WordIndex& index = Index(3, {"c.a.t", "c.#.t", "d.o.g"});
    index.FillAlphabetIndices();
    LogCapture log;
    index.GenerateIndexes();
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(log.Count("the word \"c.#.t\" has the tile \"#\", which is not in the alphabet"), 1u);

    // With 101 IDs the last position would be 100, which does not fit in two digits. The refusal
    // must leave the 50 entries filled earlier untouched.
    IDList big("big", Alphabet(101));
    WordIndex& wide = Index(3, {"c.a.t"});
    wide.alphabets = &big;
    wide.FillAlphabetIndices();
    EXPECT_TRUE(log.Contains("holds 101 tile IDs; index keys hold at most 100"));
    EXPECT_EQ(WordIndex::TableAlphabet().size(), 50u) << "the table stays as it was";
}

TEST_F(WordIndexTest, GetAtCachesTheCountsAndFillsTheTableFirst) {
    WordIndex& index = Index(4, {});
    // The pairs 00, 00, 01 and 02 stand for a twice, b and c, so there are three different tiles.
    // The groups are set directly, so the table is still empty when GetAt is called.
    index.SetGroups({Words("00000102", "a.a.b.c")});
    ASSERT_FALSE(WordIndex::HasAlphabetIndices());
    const TileCounts& counts = index.GetAt(0);
    EXPECT_TRUE(WordIndex::HasAlphabetIndices());
    // The same address shows that the second call returns the stored counts and does not work them
    // out again.
    EXPECT_EQ(&index.GetAt(0), &counts);
    EXPECT_EQ(counts.Get("a"), 2);
    EXPECT_EQ(counts.Size(), 3);
    EXPECT_TRUE(index.GetAt(1).Empty());
    EXPECT_EQ(index.GetWordAt(0), "a.a.b.c");
    EXPECT_EQ(index.GetWordAt(-1), "");
}

TEST_F(WordIndexTest, UnreadableKeyPairsAreSkippedWithAnEditorLine) {
    WordIndex& index = Index(3, {});
    index.FillAlphabetIndices();
    Log::SetDevMode(true);
    LogCapture log;
    // The key is read as 01, x2, 99 and 03. The pair x2 is not a number and 99 lies past the 50
    // tiles; both are skipped whole, so 03 is still read as d.
    const TileCounts counts = WordIndex::StringToDictionary("01x29903");
    Log::SetDevMode(false);
    EXPECT_EQ(counts.Entries(), (std::vector<TileCounts::Entry>{{"b", 1}, {"d", 1}}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Tuvelo -- ERROR] Bad Entry: x2",
                                                     "[Tuvelo -- ERROR] Bad Entry: 99"}));
    EXPECT_EQ(WordIndex::StringToDictionary("0102x").Size(), 2) << "a trailing odd character";
}

TEST(WordsTest, AGroupHoldsEachWordOnceAndDrawsOneUniformly) {
    Words group("001", "");
    EXPECT_TRUE(group.words.empty());
    EXPECT_EQ(group.GetRandom(), "");
    group.Add("a.b");
    group.Add("b.a");
    EXPECT_FALSE(group.Add("a.b"));
    // The fixed seed makes the draws repeatable. About 500 of 1000 are expected with a standard
    // deviation near 16, so the limits of 400 and 600 leave wide room.
    Random::Seed(9);
    int first = 0;
    for (int i = 0; i < 1000; ++i) {
        first += group.GetRandom() == "a.b" ? 1 : 0;
    }
    EXPECT_GT(first, 400);
    EXPECT_LT(first, 600);
}

}  // namespace
}  // namespace tuvelo
