/*
 * Checks the two parts of a fast shuffle against slow, plain versions. ShuffleDraws makes the
 * draws for a whole shuffle in one go, and RemainingPicker turns a rank among the items left into
 * the original index. Both must agree exactly with drawing and erasing one by one, which is why
 * the tests reseed and compare number by number.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/lists/RandomOrder.h"
#include "platform/Random.h"

namespace tuvelo {
namespace {

TEST(ShuffleDrawsTest, DrawsWhatTheSharedGeneratorsRangeDraws) {
    for (int count : {1, 2, 3, 500, 70000}) {
        Random::Seed(static_cast<std::uint64_t>(count));
        std::vector<int> expected;
        // The range shrinks by one per draw: a count of 3 draws from 3, then 2, then 1 values.
        for (int left = count; left > 0; --left) {
            expected.push_back(Random::Range(0, left));
        }
        const std::uint64_t next = Random::NextU64();

        Random::Seed(static_cast<std::uint64_t>(count));
        ShuffleDraws draws;
        draws.Draw(count);
        EXPECT_EQ(Random::NextU64(), next) << count << ": the generator moved differently";
        ASSERT_EQ(draws.Count(), count);
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(draws.At(k), expected[static_cast<std::size_t>(k)]) << count << " at " << k;
        }
    }
    ShuffleDraws none;
    none.Draw(0);
    EXPECT_EQ(none.Count(), 0);
}

TEST(RemainingPickerTest, TakesByRankAmongTheItemsLeft) {
    Random::Seed(5);
    for (int count : {1, 2, 5, 64, 1000}) {
        std::vector<int> left(static_cast<std::size_t>(count));
        std::iota(left.begin(), left.end(), 0);
        RemainingPicker picker;
        picker.Reset(count);
        while (!left.empty()) {
            const int rank = Random::Range(0, static_cast<int>(left.size()));
            // With five items, taking rank 1 gives 1; taking rank 1 again gives 2, because 1 is
            // gone.
            ASSERT_EQ(picker.TakeAt(rank), left[static_cast<std::size_t>(rank)]);
            left.erase(left.begin() + rank);
        }
        // An exhausted picker answers -1, and the number left stays at 0 instead of going below
        // it.
        EXPECT_EQ(picker.TakeAt(0), -1);
        EXPECT_EQ(picker.Left(), 0);
    }
}

}  // namespace
}  // namespace tuvelo
