/*
 * Tests the Finger helper that other tests use to play touches. A recorder component notes the
 * phase and position of the first touch in each Update, so the checks see what game code would
 * see, in frame order. The helper runs the frames itself: the tests call Frame only to look beyond
 * its last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

/// What a component sees of the first touch in each Update.
struct TouchRecorder : Component {
    Input* input = nullptr;
    std::vector<std::string> phases;
    std::vector<Vector2> positions;
    // Frames without a touch leave no entry, so phases and positions stay equally long and gaps
    // between touches do not show.
    void Update() override {
        if (input->TouchCount() == 0)
            return;
        phases.emplace_back(TouchPhaseName(input->GetTouch(0).phase));
        positions.push_back(input->GetTouch(0).position);
    }
};

class FingerTest : public SceneTest {
protected:
    FingerTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        recorder = scene->CreateObject("recorder")->AddComponent<TouchRecorder>();
        recorder->input = input;
    }
    Input* input = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(FingerTest, TapAndDragGiveTheirPhasesToComponents) {
    // Touch and mouse must leave the same record, so one expected list serves both.
    for (Finger::Source source : {Finger::Source::Touch, Finger::Source::Mouse}) {
        recorder->phases.clear();
        Finger finger(*scene, *input, source);
        // The 2 shows up as the two Stationary entries between Began and Ended.
        finger.Tap({100, 100}, 2);
        finger.Press({10, 10});
        finger.Move({30, 10});
        finger.Release();
        // One more frame, which would add an eighth entry if the touch outlived its Ended frame.
        Frame();
        EXPECT_EQ(recorder->phases, (std::vector<std::string>{"Began", "Stationary", "Stationary",
                                                              "Ended", "Began", "Moved", "Ended"}));
        EXPECT_FALSE(finger.IsDown());
    }
}

TEST_F(FingerTest, CancelEndsTheTouchAsCanceled) {
    Finger finger(*scene, *input);
    finger.Press({5, 5});
    finger.Cancel();
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"Began", "Canceled"}));
}

TEST_F(FingerTest, TapWorldTouchesWhereThePointAppears) {
    Camera* cam = scene->CreateObject("cam")->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 10, -10});
    cam->GetTransform().SetEulerAngles({45, 0, 0});
    Finger finger(*scene, *input);
    // Off the x = 0 line, so a tap that merely hit the middle of the screen would not match.
    const Vector3 tile{1, 0, 1};
    const Vector3 expected = cam->WorldToScreenPoint(tile);
    ASSERT_TRUE(finger.TapWorld(*cam, tile));
    // Stops the test here, since front() and back() on empty lists are undefined.
    ASSERT_FALSE(recorder->positions.empty());
    EXPECT_EQ(recorder->positions.front(), (Vector2{expected.x, expected.y}));
    EXPECT_EQ(recorder->phases.back(), "Ended");
}

}  // namespace
}  // namespace tuvelo::test
