/*
 * Checks the text form of a list of piece indices in both directions: Write joins them, and Parse
 * keeps the usable ones in their order and flags text that was not in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/gallery/PieceList.h"

namespace tuvelo {
namespace {

TEST(PieceListTest, WritesIndicesJoinedByFullStops) {
    EXPECT_EQ(PieceList::Write({3, 0, 11}), "3.0.11");
    EXPECT_EQ(PieceList::Write({5}), "5");
    EXPECT_EQ(PieceList::Write({}), "");
}

TEST(PieceListTest, ReadsWhatParsesOnceInRangeAndSaysWhenTextWasDamaged) {
    struct Case {
        const char* text;
        int pieces;
        std::vector<int> read;
        bool damaged;
    };
    // In "3..5.x.3" the empty part, the x and the second 3 are dropped, which leaves 3 and 5. The
    // flag can be set with no index lost, as in "1.", where only an empty last part is wrong.
    for (const Case& c : {
             Case{"3.0.11", 12, {3, 0, 11}, false},
             Case{"", 12, {}, false},
             Case{"3..5.x.3", 12, {3, 5}, true},
             Case{" 4 .+2.-0", 12, {4, 2, 0}, true},  // white space and signs still read
             Case{"12.11.-1", 12, {11}, true},        // out of range
             Case{"2147483648.2147483647.1", 12, {1}, true},
             Case{"99999999999999999999999.1", 12, {1}, true},
             Case{".", 12, {}, true},
             Case{"1.", 12, {1}, true},
             Case{"0.1.2.3", 2, {0, 1}, true},
         }) {
        const PieceList::Read read = PieceList::Parse(c.text, c.pieces);
        EXPECT_EQ(read.indices, c.read) << '"' << c.text << '"';
        EXPECT_EQ(read.damaged, c.damaged) << '"' << c.text << '"';
    }
}

// The text repeats 0 to 29. With 25 pieces, 25 to 29 are out of range and later rounds are
// repeats, so 25 indices remain.
TEST(PieceListTest, AHugeDamagedTextNeverGrowsTheListPastThePieces) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i % 30) + ".";
    const PieceList::Read read = PieceList::Parse(text, 25);
    EXPECT_EQ(read.indices.size(), 25u);
    EXPECT_TRUE(read.damaged);
}

}  // namespace
}  // namespace tuvelo
