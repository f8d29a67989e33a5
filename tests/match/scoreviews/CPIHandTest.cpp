/*
 * Drives the on-screen hand with made-up mouse and key input and reads back its position, tilt and
 * opacity. Input is fed first and takes effect in the frame run after it, so each check follows a
 * Frame or RunFor.
 */
#include <gtest/gtest.h>

#include "ScoreViewFixture.h"
#include "match/scoreviews/CPIHand.h"

namespace tuvelo::test {
namespace {

class CPIHandTest : public ScoreViewTest {
protected:
    CPIHandTest() {
        input->SetMouseActsAsFinger(false);
        Scene::Build build(*scene);
        hand = Widget("Hand", {0, 0})->Object().AddComponent<Image>();
        // Starts invisible, so that an opacity of 1 can only come from the fade in.
        hand->color.a = 0;
        scene->CreateObject("CPI")->AddComponent<CPIHand>()->hand = hand;
    }
    Image* hand = nullptr;
};

TEST_F(CPIHandTest, TheHandFollowsTheMouseAndTiltsWhileTheButtonIsHeld) {
    input->FeedMouseMove({100, 200});
    Frame();
    EXPECT_EQ(hand->Rect()->ScreenPosition(), Vector2(100, 200));
    EXPECT_EQ(hand->GetTransform().LocalEulerAngles(), Vector3::Zero());
    input->FeedMouseButton(0, true);
    // One frame is enough for the full 15 degrees.
    Frame();
    const Vector3 tilt = hand->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(tilt.x, 15.0f, 1e-3f);
    EXPECT_NEAR(tilt.z, 15.0f, 1e-3f);
    input->FeedMouseButton(0, false);
    Frame();
    EXPECT_NEAR(hand->GetTransform().LocalEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(CPIHandTest, KeyAFadesTheHandInAndKeyHFadesItOut) {
    input->FeedKey(Key::A, true);
    Frame();
    input->FeedKey(Key::A, false);
    scene->RunFor(0.35f);
    EXPECT_FLOAT_EQ(hand->color.a, 1.0f);
    input->FeedKey(Key::H, true);
    Frame();
    scene->RunFor(0.1f);
    input->FeedKey(Key::A, true);  // a fade in cuts the fade out short
    Frame();
    scene->RunFor(0.35f);
    EXPECT_FLOAT_EQ(hand->color.a, 1.0f);
    // Both keys are let go and a frame is run, so that the next H counts as a new press.
    input->FeedKey(Key::H, false);
    input->FeedKey(Key::A, false);
    Frame();
    input->FeedKey(Key::H, true);
    scene->RunFor(0.4f);
    EXPECT_FLOAT_EQ(hand->color.a, 0.0f);
}

}  // namespace
}  // namespace tuvelo::test
