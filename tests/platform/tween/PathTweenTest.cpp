/*
 * Tests tweens that move a point along a smooth curve through given points. The curve function is
 * checked directly at its knots, then whole tweens are stepped through the fixture's manager,
 * which reads and writes a local position through the two lambdas. The position at the start
 * becomes the first knot, so the point list does not contain it.
 */
#include <algorithm>
#include <limits>

#include "TweenFixture.h"
#include "platform/tween/PathTween.h"

namespace tuvelo::test {
namespace {

using TweenPathTest = TweenFixture;

const std::vector<Vector3> kPoints{{2, 0, 0}, {2, 3, 1}, {-1, 3, 4}, {0, 0, 6}};

TEST(TweenPathCurveTest, TheCurvePassesExactlyThroughItsKnots) {
    std::vector<Vector3> knots{{0, 0, 0}};
    knots.insert(knots.end(), kPoints.begin(), kPoints.end());
    // The whole part of the parameter selects the knot, so k = 2 must give knots[2] without
    // rounding error.
    for (size_t k = 0; k < knots.size(); ++k) {
        EXPECT_EQ(PathTween::CatmullRom(knots, static_cast<float>(k)), knots[k]);
    }
    // A single knot has no segment to blend, so the curve stays on it.
    EXPECT_EQ(PathTween::CatmullRom({{1, 2, 3}}, 0.5f), Vector3(1, 2, 3));
}

TEST_F(TweenPathTest, MovesFromItsStartThroughEveryPointToTheLast) {
    Vector3 position{0, 0, 0};
    auto path = tweens.Path([&] { return position; }, [&](Vector3 v) { position = v; }, kPoints, 1)
                    .SetEase(Ease::Linear);
    std::vector<float> nearest(kPoints.size(), std::numeric_limits<float>::max());
    std::vector<float> steps;
    Vector3 previous = position;
    // A power of two is exact in a float, so 2048 steps add up to exactly one second and the tween
    // finishes on the last one.
    const float dt = 1.0f / 2048.0f;
    for (int i = 0; i < 2048; ++i) {
        tweens.Step(dt, dt);
        for (size_t k = 0; k < kPoints.size(); ++k) {
            nearest[k] = std::min(nearest[k], Vector3::Distance(position, kPoints[k]));
        }
        steps.push_back(Vector3::Distance(previous, position));
        previous = position;
    }
    for (size_t k = 0; k < kPoints.size(); ++k)
        EXPECT_LT(nearest[k], 0.01f) << "point " << k;
    EXPECT_EQ(position, kPoints.back());
    EXPECT_FALSE(path.IsActive());
    // An even pace: no step much longer or shorter than the typical one.
    std::sort(steps.begin(), steps.end());
    // Ignoring the few most extreme steps at either end leaves room for tight bends.
    const float median = steps[steps.size() / 2];
    EXPECT_GT(steps[10], median * 0.7f);
    EXPECT_LT(steps[steps.size() - 10], median * 1.3f);
}

TEST_F(TweenPathTest, YoyoLoopsComeBackToTheStart) {
    Vector3 position{1, 1, 1};
    tweens.Path([&] { return position; }, [&](Vector3 v) { position = v; }, kPoints, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    // Four frames cover the 0.5 s way out; the next four bring it back.
    Run(4);
    EXPECT_EQ(position, kPoints.back());
    Run(4);
    EXPECT_EQ(position, Vector3(1, 1, 1));
}

}  // namespace
}  // namespace tuvelo::test
