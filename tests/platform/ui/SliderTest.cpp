/*
 * Checks that a slider limits its value, reports changes, sizes its fill to match and can be
 * driven by a tween.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo::test {
namespace {

using SliderTest = UiTest;

TEST_F(SliderTest, TheFillSpansTheValueAndTweensDriveIt) {
    RectTransform* bar = Widget("Bar", nullptr, {0, 0}, {400, 40});
    // The fill has no size of its own, so its width comes from the slider: 0.25 of 400 is 100
    // pixels.
    RectTransform* fill = Widget("Fill", &bar->Object(), {0, 0}, {0, 0});
    auto* slider = bar->Object().AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    slider->SetValue(0.25f);
    EXPECT_NEAR(fill->ScreenCorners()[2].x - fill->ScreenCorners()[0].x, 100, 1e-3f);
    // Values outside 0..1 are limited before they are compared, so 3 is stored and reported as 1.
    slider->SetValue(3);
    EXPECT_EQ(slider->Value(), 1);
    slider->SetValue(1);  // no change, no call
    slider->SetValue(-1);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0}));

    UiTweens::Value(scene->Tweens(), *slider, 0.5f, 1);
    // Runs a little past the one-second tween so that it has surely ended.
    scene->RunFor(1.1f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_NEAR(fill->ScreenCorners()[2].x - fill->ScreenCorners()[0].x, 200, 1e-3f);
}

}  // namespace
}  // namespace tuvelo::test
