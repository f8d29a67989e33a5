/*
 * Covers a float range with its bound checks and random draws, and the projector that maps a value
 * from one range to another. Setters refuse a bound that would cross the other and log an error,
 * so a range keeps its old, valid bounds.
 */
#include <gtest/gtest.h>

#include "core/utilities/Range.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tuvelo {
namespace {

TEST(Range, EndsAreOnTheRangeNotInIt) {
    Range range(2, 5);
    EXPECT_FALSE(range.IsInRange(2));
    EXPECT_TRUE(range.IsOnRange(2));
    EXPECT_TRUE(range.IsOnRange(5));
    EXPECT_TRUE(range.IsInRange(3));
    EXPECT_FALSE(range.IsAfterRange(5));
    EXPECT_TRUE(range.IsAfterRange(5.01f));
    EXPECT_TRUE(range.IsBeforeRange(1.99f));
    EXPECT_EQ(range.Delta(), 3);
}

TEST(Range, BadBoundsAreRefusedAndLogged) {
    LogCapture log;
    Range range(2, 5);
    // 6 lies above the maximum of 5, so the minimum stays 2. Equal bounds are allowed, as the end
    // of the test shows.
    range.SetMin(6);
    EXPECT_EQ(range.Min(), 2);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] Bad value 6 >= max: 5"));
    range.SetMax(1.5f);
    EXPECT_EQ(range.Max(), 5);
    EXPECT_TRUE(log.Contains("Bad value 1.5 <= min: 2"));

    log.Clear();
    range.SetMin(5);
    range.SetMax(5);
    EXPECT_EQ(range.Min(), 5);
    EXPECT_EQ(range.Max(), 5);
    EXPECT_TRUE(log.Lines().empty()) << "equal bounds are accepted";
}

TEST(Range, GenerateRandomStaysInsideAndIsRemembered) {
    Random::Seed(11);
    Range range(1, 2);
    for (int i = 0; i < 100; ++i) {
        const float drawn = range.GenerateRandom();
        EXPECT_TRUE(drawn >= 1 && drawn <= 2);
        EXPECT_EQ(range.GetLastGeneratedNumber(), drawn);
    }
    Range point(4, 4);
    EXPECT_EQ(point.GenerateRandom(), 4);
}

TEST(RangeProjector, LimitsMapsAndCuts) {
    // A value is limited to the first range, mapped in proportion, then cut to two decimals
    // towards zero: 3.333 maps to 0.3333 and gives 0.33.
    RangeProjector projector(Range(0, 10), Range(0, 1));
    EXPECT_FLOAT_EQ(projector.Project(2.5f), 0.25f);
    EXPECT_FLOAT_EQ(projector.Project(12), 1);
    EXPECT_FLOAT_EQ(projector.Project(-3), 0);
    EXPECT_FLOAT_EQ(projector.Project(3.333f), 0.33f);
    EXPECT_FLOAT_EQ(RangeProjector::Cut(3.149f), 3.14f);
    EXPECT_FLOAT_EQ(RangeProjector::Cut(-3.149f), -3.14f);

    // The target may run downwards: 15 is halfway, and halfway from 5 to -5 is 0.
    RangeProjector falling(Range(10, 20), Range(5, -5));
    EXPECT_FLOAT_EQ(falling.Project(15), 0);
    EXPECT_FLOAT_EQ(falling.Project(20), -5);
}

TEST(RangeProjector, EqualFirstBoundsGiveTheTargetStart) {
    // A first range of zero width has no proportion to compute, so any value gives the start of
    // the target.
    RangeProjector projector(Range(3, 3), Range(0.5f, 1));
    for (float value : {-100.0f, 3.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(projector.Project(value), 0.5f) << value;
    }
}

}  // namespace
}  // namespace tuvelo
