/*
 * Drives buttons through simulated fingers and mouse and counts the clicks they report. A click
 * needs a press that begins on the button and a release that ends on it, with the button usable at
 * both moments. The tests break this path at different points: sliding off, cancelling, switching
 * off, unbinding listeners or destroying the button. Counters are captured by reference, so they
 * must outlive the taps.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiHitTest.h"

namespace tuvelo::test {
namespace {

using ButtonTest = UiTest;

// The middle of a 540x960 screen, where the counting button is hit.
constexpr Vector2 kOnButton{270, 480};
constexpr Vector2 kOffButton{270, 800};

TEST_F(ButtonTest, ClicksOnceWhenAFingerTapsIt) {
    int clicks = 0;
    CountingButton(clicks);
    Finger finger(*scene, *input);
    finger.Press(kOnButton);
    finger.Hold(3);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    finger.Release();
    EXPECT_EQ(clicks, 1);
    finger.Hold(2);
    EXPECT_EQ(clicks, 1);
}

// The mouse reaches the button by two input paths, and each must give exactly one click, neither
// none nor two.
TEST_F(ButtonTest, TheMouseClicksTooWhetherOrNotItActsAsAFinger) {
    for (bool asFinger : {true, false}) {
        SCOPED_TRACE(asFinger ? "mouse as finger" : "plain mouse");
        int clicks = 0;
        Button* b = CountingButton(clicks);
        input->SetMouseActsAsFinger(asFinger);
        Finger mouse(*scene, *input, Finger::Source::Mouse);
        mouse.Tap(kOnButton);
        EXPECT_EQ(clicks, 1);
        // The old button goes and a frame passes before the next round puts its own under the same
        // point.
        scene->Destroy(&b->Object());
        Frame();
    }
}

// What counts is where the press began and where it is released, not the way between. Pressed
// follows the finger, so it drops when the finger leaves, but the press can still become a click
// if the finger returns.
TEST_F(ButtonTest, SlidingOffBeforeLiftingClicksNothingAndSlidingBackDoes) {
    int clicks = 0;
    Button* button = CountingButton(clicks);
    Finger finger(*scene, *input);

    finger.Press(kOnButton);
    EXPECT_TRUE(button->IsPressed());
    finger.Move(kOffButton);
    EXPECT_FALSE(button->IsPressed()) << "off the button it shows its normal state";
    finger.Release();
    EXPECT_EQ(clicks, 0);

    finger.Press(kOnButton);
    finger.Move(kOffButton);
    finger.Move(kOnButton + Vector2{20, 0});
    finger.Release();
    EXPECT_EQ(clicks, 1);

    // A finger that went down elsewhere and slides onto the button does not click it.
    finger.Press(kOffButton);
    finger.Move(kOnButton);
    finger.Release();
    EXPECT_EQ(clicks, 1);

    // Nor does a touch the screen gives up.
    finger.Press(kOnButton);
    finger.Cancel();
    EXPECT_EQ(clicks, 1);
}

// The tint multiplies the image's colour channel by channel: 0.5 * 0.5 gives 0.25 for green. The
// image's own colour is left alone, so release restores it. Its alpha is 1, so when disabled the
// drawn alpha is that of disabledColor.
TEST_F(ButtonTest, PressedColourTintsItsImageWhileHeld) {
    int clicks = 0;
    Button* button = CountingButton(clicks);
    auto* image = button->Object().GetComponent<Image>();
    image->color = {1, 0.5f, 0, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    Finger finger(*scene, *input);
    finger.Press(kOnButton);
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 0.25f, 0, 1}));
    finger.Release();
    EXPECT_EQ(image->DrawColor(), image->color);
    button->interactable = false;
    EXPECT_EQ(image->DrawColor().a, button->disabledColor.a);
}

// The two locks differ: a button switched off itself reports the tap through onDisabledClick,
// while a locked group reports nothing. In both cases the tap still counts as being over the UI
// and is not passed on to the game behind.
TEST_F(ButtonTest, NothingClicksWhileItOrAGroupAboveIsSwitchedOff) {
    int clicks = 0, refused = 0;
    Button* button = CountingButton(clicks);
    button->onDisabledClick.AddListener([&refused] { ++refused; });
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    Finger finger(*scene, *input);

    button->interactable = false;
    finger.Tap(kOnButton);
    EXPECT_EQ(refused, 1) << "a tap on a switched-off button is heard as refused";
    button->interactable = true;
    group->interactable = false;
    finger.Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refused, 1) << "a locked group swallows the tap";
    EXPECT_TRUE(input->IsOverUi(kOnButton)) << "a locked button still takes the tap";

    // Switched off between press and release: the release clicks nothing.
    group->interactable = true;
    finger.Press(kOnButton);
    // The press was valid, so the check has to be made again at release. The final count of 1
    // shows that such a release is not heard as refused either.
    button->interactable = false;
    finger.Release();
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    button->interactable = true;
    finger.Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
}

// Menus must work in a paused game, so a click may not depend on scaled time.
TEST_F(ButtonTest, WorksWhileTheTimeScaleIsZero) {
    int clicks = 0;
    CountingButton(clicks);
    scene->GetTime().timeScale = 0;
    Finger finger(*scene, *input);
    finger.Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

// The label lies over the button as its child, so a hit on it has to be traced up to the button.
TEST_F(ButtonTest, TapsOnItsLabelReachIt) {
    int clicks = 0;
    Button* button = CountingButton(clicks);
    RectTransform* label = Widget("Label", &button->Object(), {0, 0}, {180, 80});
    EXPECT_EQ(UiHitTest::ButtonAt(*scene, kOnButton), button);
    Finger finger(*scene, *input);
    finger.Tap(label->ScreenPosition());
    EXPECT_EQ(clicks, 1);
}

// On the first tap both listeners run, and the second empties the list while it is being called.
// After that a tap reaches neither, so both counts stay at 1.
TEST_F(ButtonTest, ListenersComeAndGoAtRunTime) {
    int clicks = 0;
    Button* button = CountingButton(clicks);
    int late = 0;
    button->onClick.AddListener([&] {
        ++late;
        button->onClick.RemoveAllListeners();  // a listener may unbind the button it runs on
    });
    Finger finger(*scene, *input);
    finger.Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(late, 1);
    finger.Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(late, 1);
}

// The press is still held when its button dies. The release must not use the dead button, and the
// test does not touch its pointer after Destroy.
TEST_F(ButtonTest, ADestroyedButtonHeldByAFingerIsForgotten) {
    int clicks = 0;
    Button* button = CountingButton(clicks);
    Finger finger(*scene, *input);
    finger.Press(kOnButton);
    scene->Destroy(&button->Object());
    finger.Hold();
    finger.Release();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace tuvelo::test
