/*
 * Checks how the multiplier marker travels back and forth along its stops, and which multiplier
 * applies on the way. The bar is laid out in round numbers, so an elapsed time converts directly
 * into a position. Legs steps the scene and logs every new target with the multiplier at that
 * moment. Switching the bar's object off and on must freeze the marker, then restart the run.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/MultipleScoreBar.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

/// A bar of seven stops 100 canvas units apart, crossed at 1000 units per second.
class MultipleScoreBarTest : public SceneTest {
protected:
    MultipleScoreBarTest() {
        scene->AddSystem(std::make_unique<Input>());
        Scene::Build build(*scene);
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        barObject = scene->CreateObject("Bar", canvas);
        barObject->AddComponent<RectTransform>();
        bar = barObject->AddComponent<MultipleScoreBar>();
        // The stops lie at x = 0, 100 and so on up to 600.
        for (int i = 0; i < 7; ++i)
            bar->points.push_back(Widget("Stop " + std::to_string(i), {100.0f * i, 0}));
        // One value for each of the six segments between the seven stops: values[4] = 5 belongs to
        // the stretch from stop 4 to stop 5.
        bar->values = {1, 2, 3, 4, 5, 6};
        bar->startPosition = Widget("Start", {0, 0});
        // Placed away from the start on purpose, so a marker found at (0, 0) was moved there by
        // the bar.
        bar->element = Widget("Marker", {300, 40});
        bar->coefficient = scene->CreateObject("Label", canvas)->AddComponent<Text>();
        bar->speed = 1000;
    }
    RectTransform* Widget(const std::string& name, Vector2 at) {
        auto* rect = scene->CreateObject(name, barObject)->AddComponent<RectTransform>();
        rect->anchoredPosition = at;
        return rect;
    }
    /// The stop the marker heads for and the multiplier, each time it sets off.
    std::vector<std::pair<int, int>> Legs(int count) {
        std::vector<std::pair<int, int>> legs;
        // No stop has the index -1, so the leg already under way at the first look is recorded
        // too.
        int pointer = -1;
        // The frame limit ends the loop if the marker stands still. The list is then too short and
        // the comparison fails.
        for (int frame = 0; frame < 2000 && static_cast<int>(legs.size()) < count; ++frame) {
            if (bar->pointsPlayer.Pointer() != pointer) {
                pointer = bar->pointsPlayer.Pointer();
                // The pointer runs one step ahead of the stop being approached, so one step back
                // gives the target. At the start pointer 6 with direction 1 means stop 5.
                legs.push_back({pointer - bar->moveDirection, bar->Coefficient()});
            }
            Frame();
        }
        return legs;
    }

    GameObject* barObject = nullptr;
    MultipleScoreBar* bar = nullptr;
};

TEST_F(MultipleScoreBarTest, TheMultiplierIsThatOfTheSegmentTheMarkerCrosses) {
    // The first leg runs from the start straight to stop 5. On the legs into the end stops 6 and 0
    // the recorded number is still that of the leg before, 5 and 2. The end segments' own values,
    // 6 and 1, come on the way back.
    const std::vector<std::pair<int, int>> expected{{5, 5}, {6, 5}, {5, 6}, {4, 5}, {3, 4}, {2, 3},
                                                    {1, 2}, {0, 2}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(Legs(static_cast<int>(expected.size())), expected);
    EXPECT_EQ(bar->coefficient->text, "GET X3");
}

TEST_F(MultipleScoreBarTest, ItStartsAtTheStartAndMovesAtItsSpeed) {
    EXPECT_EQ(bar->element->anchoredPosition, Vector2(0, 0));
    scene->RunFor(0.25f);  // half of the 500 units to stop 5
    EXPECT_NEAR(bar->element->anchoredPosition.x, 250.0f, 20.0f);
    scene->RunFor(0.3f);
    // 0.55 s at 1000 units a second is 550, beyond stop 5. The tolerance of 20 covers one frame's
    // travel of about 17 units.
    EXPECT_NEAR(bar->element->anchoredPosition.x, 550.0f, 20.0f);
}

TEST_F(MultipleScoreBarTest, DeactivatingStopsTheMarkerAndReactivatingStartsOver) {
    // The 600 units to the far end take 0.6 s, so by now the marker is on its way back. The reset
    // of position and direction is thus visible below.
    scene->RunFor(0.8f);
    barObject->SetActive(false);
    const Vector2 stoppedAt = bar->element->anchoredPosition;
    scene->RunFor(0.5f);
    EXPECT_EQ(bar->element->anchoredPosition, stoppedAt);
    barObject->SetActive(true);
    EXPECT_EQ(bar->element->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(bar->Coefficient(), 5);
    EXPECT_EQ(bar->moveDirection, 1);
}

}  // namespace
}  // namespace tuvelo::test
