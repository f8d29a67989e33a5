/*
 * Tests punches and shakes, which add a series of offsets to a starting value and return to it.
 * Static functions build the offsets and are checked on their own for count, size and direction;
 * the tween tests step a manager and watch the moving value. Those stop one frame short of the end
 * to measure the swings, then take the last frame and demand exact equality with the start.
 */
#include <cmath>

#include "TweenFixture.h"
#include "platform/tween/ShakeTween.h"

namespace tuvelo::test {
namespace {

using TweenPunchShakeTest = TweenFixture;

// A power of two, so 64 steps add up to exactly one second and the final frame lands on the end
// without rounding.
constexpr float kFrame = 1.0f / 64.0f;

TEST_F(TweenPunchShakeTest, PunchSwingsOutAndComesBackToExactlyTheStart) {
    Vector3 scale{0.7f, 0.7f, 0.7f};
    tweens.Punch([&] { return scale; }, [&](Vector3 v) { scale = v; }, {1, 1, 1}, 1, 10, 1)
        .SetEase(Ease::Linear);
    float highest = 0, lowest = 1;
    for (int i = 0; i < 63; ++i) {
        tweens.Step(kFrame, kFrame);
        highest = std::max(highest, scale.x);
        lowest = std::min(lowest, scale.x);
    }
    EXPECT_NEAR(highest, 1.7f, 0.05f);  // the first swing reaches the whole punch
    EXPECT_LT(lowest, 0.0f);            // full elasticity swings back past the start
    tweens.Step(kFrame, kFrame);
    EXPECT_EQ(scale, Vector3(0.7f, 0.7f, 0.7f));
}

TEST_F(TweenPunchShakeTest, PunchOffsetsDieDownAndRespectElasticity) {
    const auto offsets = OffsetTween::PunchOffsets({0, 2, 0}, 0.5f, 10, 0.5f);
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_EQ(offsets[0], Vector3(0, 2, 0));
    EXPECT_LT(offsets[1].y, 0);
    // Swings fade evenly over four offsets, so the second keeps 3/4 of the strength. It points
    // backwards and is therefore also scaled by the elasticity of 0.5: -2 * 0.75 * 0.5 = -0.75.
    EXPECT_NEAR(offsets[1].y, -2 * 0.75f * 0.5f, 1e-6f);
    EXPECT_GT(offsets[2].y, 0);
    EXPECT_LT(offsets[2].y, offsets[0].y);
    // Too short to spring: one swing out, straight back.
    EXPECT_EQ(OffsetTween::PunchOffsets({1, 1, 1}, 0.1f, 10, 1).size(), 1u);
}

TEST_F(TweenPunchShakeTest, ShakeStaysWithinStrengthAndEndsExactlyAtTheStart) {
    Vector3 position{3, 4, 5};
    const Vector3 strength{1, 2, 0};
    tweens.Shake([&] { return position; }, [&](Vector3 v) { position = v; }, 0.5f, strength, 30, 90,
                 true);
    float moved = 0;
    // The shake lasts 32 frames; this loop leaves out the last one.
    for (int i = 0; i < 31; ++i) {
        tweens.Step(kFrame, kFrame);
        const Vector3 off = position - Vector3(3, 4, 5);
        EXPECT_LE(std::fabs(off.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(off.y), strength.y + 1e-5f);
        // Zero strength on an axis must leave it exactly still, not merely close.
        EXPECT_EQ(off.z, 0);
        moved = std::max(moved, off.Length());
    }
    // Guards against a shake that does nothing, which would satisfy every limit above.
    EXPECT_GT(moved, 0.3f);
    tweens.Step(kFrame, kFrame);
    EXPECT_EQ(position, Vector3(3, 4, 5));
}

TEST_F(TweenPunchShakeTest, SeededShakesRepeat) {
    Random::Seed(42);
    const auto first = OffsetTween::ShakeOffsets(1, {40, 40, 40}, 30, 90, true);
    // Both runs must start from the same generator state, so the seed is set again immediately
    // before the second call.
    Random::Seed(42);
    const auto second = OffsetTween::ShakeOffsets(1, {40, 40, 40}, 30, 90, true);
    EXPECT_EQ(first, second);
    Random::Seed(43);
    // A different seed must change the result, which shows that the offsets really draw on the
    // generator.
    EXPECT_NE(first, OffsetTween::ShakeOffsets(1, {40, 40, 40}, 30, 90, true));
}

TEST_F(TweenPunchShakeTest, ShakeTurnsAroundAndFadesOut) {
    const auto offsets = OffsetTween::ShakeOffsets(1, {1, 1, 1}, 20, 90, true);
    ASSERT_EQ(offsets.size(), 19u);
    for (size_t i = 1; i < offsets.size(); ++i) {
        // Randomness 90: each jolt heads at least sideways from the one before.
        EXPECT_LE(Vector3::Dot(offsets[i], offsets[i - 1]), 1e-5f);
        EXPECT_LT(offsets[i].Length(), offsets[i - 1].Length() + 1e-5f);
    }
    // With randomness 0 and no fading, each jolt is the exact opposite of the one before, equal in
    // length.
    const auto steady = OffsetTween::ShakeOffsets(1, {1, 1, 1}, 20, 0, false);
    for (size_t i = 1; i < steady.size(); ++i) {
        EXPECT_TRUE(Vector3::Approximately(steady[i], -steady[i - 1]));
    }
}

TEST_F(TweenPunchShakeTest, FloatStrengthShakesEveryAxis) {
    Vector3 angles{};
    tweens.Shake([&] { return angles; }, [&](Vector3 v) { angles = v; }, 1, 40.0f, 30);
    Vector3 reach{};
    for (int i = 0; i < 63; ++i) {
        tweens.Step(kFrame, kFrame);
        // Keeps the furthest swing per axis. The limit of 1 is far below the strength of 40
        // because directions are random and only movement on all three axes matters.
        reach = {std::max(reach.x, std::fabs(angles.x)), std::max(reach.y, std::fabs(angles.y)),
                 std::max(reach.z, std::fabs(angles.z))};
    }
    EXPECT_GT(reach.x, 1);
    EXPECT_GT(reach.y, 1);
    EXPECT_GT(reach.z, 1);
    tweens.Step(kFrame, kFrame);
    EXPECT_EQ(angles, Vector3::Zero());
}

}  // namespace
}  // namespace tuvelo::test
