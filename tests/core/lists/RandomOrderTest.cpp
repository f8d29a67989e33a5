#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <vector>

#include "core/lists/RandomOrder.h"
#include "platform/Random.h"

namespace tuvelo {
namespace {

TEST(ShuffleDrawsTest, DrawsWhatTheSharedGeneratorsRangeDraws) {
    ShuffleDraws draws;
    std::vector<int> scratch;
    draws.Draw(1 << 16, scratch);  // fills the fast table up to its cap
    const int spans[] = {1,     2,     3,       7,     64,      1000,
                         12345, 65535, 1 << 16, 65537, 1 << 30, std::numeric_limits<int>::max()};
    for (int span : spans) {
        Random::Seed(static_cast<std::uint64_t>(span));
        std::vector<int> expected;
        for (int i = 0; i < 2000; ++i) {
            expected.push_back(Random::Range(0, span));
        }
        Random::Seed(static_cast<std::uint64_t>(span));
        std::vector<int> drawn;
        for (int i = 0; i < 2000; ++i) {
            drawn.push_back(draws.Range(span));
        }
        EXPECT_EQ(drawn, expected) << "span " << span;
    }
}

TEST(ShuffleDrawsTest, AShuffleOfNDrawsFromNDownToOne) {
    Random::Seed(11);
    std::vector<int> expected;
    for (int left = 500; left > 0; --left) {
        expected.push_back(Random::Range(0, left));
    }
    const std::uint64_t next = Random::NextU64();
    Random::Seed(11);
    ShuffleDraws draws;
    std::vector<int> drawn;
    draws.Draw(500, drawn);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(Random::NextU64(), next);
    draws.Draw(0, drawn);
    EXPECT_TRUE(drawn.empty());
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
            ASSERT_EQ(picker.TakeAt(rank), left[static_cast<std::size_t>(rank)]);
            left.erase(left.begin() + rank);
        }
        EXPECT_EQ(picker.TakeAt(0), -1);
        EXPECT_EQ(picker.Left(), 0);
    }
}

}  // namespace
}  // namespace tuvelo
