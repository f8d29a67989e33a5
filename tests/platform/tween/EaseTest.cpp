/*
 * Tests the easing curves as plain functions from progress to value. Loops over the whole enum
 * cover exact ends and name round trips, while dense sampling at 1001 points checks the shape
 * between the ends. Curve, Sample and kCurveCount serve those loops, and a few hand-computed
 * values pin down individual formulas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/Ease.h"

namespace tuvelo {
namespace {

// Relies on InOutBounce being the last enumerator and on values running from 0 without gaps; a
// curve added after it would be skipped by the loops.
constexpr int kCurveCount = static_cast<int>(Ease::InOutBounce) + 1;

Ease Curve(int i) {
    return static_cast<Ease>(i);
}

struct Range {
    // Starts inverted, so the first sample replaces both limits.
    float min = 1e9f, max = -1e9f;
};

Range Sample(Ease ease) {
    Range r;
    for (int i = 0; i <= 1000; ++i) {
        const float v = Evaluate(ease, static_cast<float>(i) / 1000.0f);
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    return r;
}

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < kCurveCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(Curve(i))));
        EXPECT_EQ(Evaluate(Curve(i), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(Curve(i), 1.0f), 1.0f);
        // Progress outside 0 to 1 is held at the nearer end, so a late frame cannot push a tween
        // past its target.
        EXPECT_EQ(Evaluate(Curve(i), -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(Curve(i), 1.5f), 1.0f);
    }
}

TEST(EaseTest, PlainCurvesRiseSteadilyWithinTheUnitRange) {
    const Ease steady[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                           Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                           Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                           Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,  Ease::InOutQuint,
                           Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                           Ease::OutCirc,    Ease::InOutCirc,  Ease::Default};
    // Back, Elastic and Bounce curves are absent because they may fall on the way. Default is
    // included as a curve of its own.
    for (Ease ease : steady) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(v, previous) << "at step " << i;
            ASSERT_LE(v, 1.0f);
            previous = v;
        }
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileBounceStaysInside) {
    // The margins demand a visible overshoot, not just rounding noise around 0 or 1.
    EXPECT_GT(Sample(Ease::OutBack).max, 1.05f);
    EXPECT_LT(Sample(Ease::InBack).min, -0.05f);
    EXPECT_LT(Sample(Ease::InOutBack).min, -0.05f);
    EXPECT_GT(Sample(Ease::InOutBack).max, 1.05f);
    EXPECT_GT(Sample(Ease::OutElastic).max, 1.1f);
    EXPECT_LT(Sample(Ease::InElastic).min, -0.1f);
    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        const Range r = Sample(bounce);
        EXPECT_GE(r.min, 0.0f);
        EXPECT_LE(r.max, 1.0f);
    }
}

TEST(EaseTest, KnownMidpoints) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    // 1 - (1 - 0.5)^2 = 0.75; Default gives the same value here.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Default, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    // The first bounce touches the target at 1/2.75: 7.5625 * (1/2.75)^2 = 1.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f);
}

TEST(EaseTest, NamesParseBackAndUnknownNamesAnswerNone) {
    for (int i = 0; i < kCurveCount; ++i) {
        EXPECT_EQ(ParseEase(EaseName(Curve(i))), Curve(i));
    }
    EXPECT_EQ(ParseEase("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Unknown, empty and wrongly cased names yield no value, so matching is case-sensitive.
    EXPECT_FALSE(ParseEase("Wobble").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
    EXPECT_FALSE(ParseEase("linear").has_value());
}

}  // namespace
}  // namespace tuvelo
