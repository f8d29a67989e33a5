/*
 * Checks the loading screen's two moving parts: rings that turn at a changing speed, and a
 * fade-out that recolours the screen. The rings are watched frame by frame through the current
 * speed, then through the angles they have reached. The fade is run with game time stopped, and
 * the screen is activated again afterwards to see its alpha restored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SwitcherFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/switcher/LoadScreenUI.h"

namespace tuvelo::test {
namespace {

class LoadScreenUITest : public SwitcherTest {
protected:
    LoadScreenUITest() {
        Scene::Build build(*scene);
        Controller({AppState::LOAD, AppState::MAIN_MENU});
        GameObject* screen = screens[AppState::LOAD];
        screen->AddComponent<Image>();
        group = screen->AddComponent<CanvasGroup>();
        load = screen->AddComponent<LoadScreenUI>();
        load->backGround = screen;
        // With a step of 2 a frame, going from 100 to 110 takes five steps: 102, 104, 106, 108,
        // 110.
        load->rotationSpeedRange = Range(100, 110);
        load->changeRotationSpeedAcceleration = 2;
        load->inRotateCircleNewColor = {1, 0, 0, 1};
        load->backGroundColor = {0, 0, 1, 1};
        for (const char* name : {"Clockwise", "Counter"}) {
            GameObject* ring = scene->CreateObject(name, screen);
            ring->AddComponent<RectTransform>();
            ring->AddComponent<Image>();
            GameObject* inner = scene->CreateObject("Inner", ring);
            inner->AddComponent<RectTransform>();
            inner->AddComponent<Image>();
            rings.push_back(ring);
        }
        load->clockwiseCircle = &rings[0]->GetTransform();
        load->counterClockwiseCircle = &rings[1]->GetTransform();
    }

    CanvasGroup* group = nullptr;
    LoadScreenUI* load = nullptr;
    std::vector<GameObject*> rings;
};

TEST_F(LoadScreenUITest, RingsTurnOppositeWaysAtASpeedSwingingBetweenTheBounds) {
    std::vector<float> speeds;
    // Eighty frames at five steps a leg give room for far more than the four turns asked for
    // below.
    for (int i = 0; i < 80; ++i) {
        Frame();
        speeds.push_back(load->currentRotationSpeed);
    }
    EXPECT_FLOAT_EQ(speeds.front(), 102) << "starts at the minimum, one step taken";
    EXPECT_FLOAT_EQ(*std::max_element(speeds.begin(), speeds.end()), 110);
    EXPECT_FLOAT_EQ(*std::min_element(speeds.begin(), speeds.end()), 100);
    int turns = 0;  // from rising to falling and back
    // Starts at 2 because a turn needs three readings: 108, 110, 108 rises and then falls, which
    // counts as one. A step that leaves the speed as it was adds nothing.
    for (std::size_t i = 2; i < speeds.size(); ++i) {
        const bool wasRising = speeds[i - 1] > speeds[i - 2];
        const bool rising = speeds[i] > speeds[i - 1];
        turns += speeds[i] != speeds[i - 1] && wasRising != rising;
    }
    EXPECT_GE(turns, 4) << "over and over";

    const float cw = rings[0]->GetTransform().LocalEulerAngles().z;
    const float ccw = rings[1]->GetTransform().LocalEulerAngles().z;
    EXPECT_GT(cw, 0);
    // Angles read from 0 to 360, so equal turns in opposite directions add up to a full circle:
    // 100 degrees one way reads as 100, the other way as 260.
    EXPECT_NEAR(cw + ccw, 360, 1e-2f);
}

TEST_F(LoadScreenUITest, FadesOutOnRealTimeAndRecolours) {
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Stops scaled time. The fade can finish within the 1.1 s below just because it counts real
    // time.
    scene->GetTime().timeScale = 0;
    load->FadeOut();
    scene->RunFor(1.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(load->Object().GetComponent<Image>()->color, load->backGroundColor);
    // The rings take the background colour, and the images inside them take the other one.
    EXPECT_EQ(rings[0]->GetComponent<Image>()->color, load->backGroundColor);
    EXPECT_EQ(rings[1]->Child(0)->GetComponent<Image>()->color, load->inRotateCircleNewColor);

    // Leaving LOAD and coming back switches the screen off and on. No frame runs before the check,
    // so the activation itself has to restore the alpha.
    manager->ChangeStateTo(AppState::MAIN_MENU);
    manager->ChangeStateTo(AppState::LOAD);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "each activation shows it whole again";
}

}  // namespace
}  // namespace tuvelo::test
