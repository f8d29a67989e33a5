/*
 * Loads the shipped colour settings of the play screen and the tutorial and checks that lit submit
 * labels stand out from their plates. Contrast turns two colours into a ratio by way of Luminance,
 * and the tests compare that ratio with fixed minimums.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/submission/SubmissionContent.h"
#include "match/tutorial/TutorialContent.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

/// Relative luminance of an opaque colour, as the contrast guidelines for text define it.
double Luminance(Color c) {
    // Undoes the display gamma: a channel of 0.5 becomes about 0.214, so mid grey counts as far
    // darker than half of white.
    auto channel = [](float v) {
        const double s = v;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color a, Color b) {
    // Taking the lighter colour as numerator makes the argument order irrelevant. Equal colours
    // give 1, and white on black gives 1.05 / 0.05 = 21.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SubmissionContentTest, TheLitSubmitLabelsCanBeReadOnTheirPlates) {
    const auto play = LoadSubmissionSettings();
    ASSERT_TRUE(play);
    EXPECT_GE(Contrast(play->labelEnableColor, play->enableColor), 4.5) << "play screen";
    EXPECT_GT(Contrast(play->enableColor, play->disableColor), 2.0)
        << "lit and dark plates look plainly different";

    SpriteRegistry sprites;
    const auto tutorial = LoadTutorialContent(sprites);
    ASSERT_TRUE(tutorial);
    EXPECT_GE(Contrast(tutorial->submit.labelEnableColor, tutorial->submit.enableColor), 4.5)
        << "tutorial";
}

}  // namespace
}  // namespace tuvelo
