/*
 * Places widgets at known spots on a 540x960 screen and checks which one a point hits, in what
 * order they are drawn and when they cover the world behind them. The tests build their tree
 * through the fixture's Widget, then question UiHitTest directly or go through Input and the
 * finger events. Most change the same widgets between checks, so the later expectations in a test
 * depend on its earlier steps.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/Gestures.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace tuvelo::test {
namespace {

using UiHitTestTest = UiTest;

// Half of 540x960, where a widget placed at {0, 0} on the canvas has its middle.
constexpr Vector2 kCentre{270, 480};

// Hit tests answer with Graphic pointers, so widgets are compared through the Image that Widget
// added to their object.
Graphic* GraphicOf(RectTransform* rect) {
    return rect->Object().GetComponent<Graphic>();
}

TEST_F(UiHitTestTest, TheLastDrawnWidgetUnderThePointWins) {
    // Back spans x 120 to 420 and y 330 to 630; Child spans x 220 to 320 and Front x 320 to 420,
    // both y 430 to 530.
    RectTransform* back = Widget("Back", nullptr, {0, 0}, {300, 300});
    RectTransform* child = Widget("Child", &back->Object(), {0, 0}, {100, 100});
    RectTransform* front = Widget("Front", nullptr, {100, 0}, {100, 100});

    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(child))
        << "a child is over its parent";
    // x = 370 is past Child's right edge at 320, so only Back and Front compete here.
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre + Vector2{100, 0}), GraphicOf(front))
        << "a later sibling is over an earlier one";
    // y = 600 is above the tops of Child and Front at 530 but below Back's at 630.
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre + Vector2{0, 120}), GraphicOf(back));
    EXPECT_EQ(UiHitTest::Raycast(*scene, {10, 10}), nullptr);

    const std::vector<Graphic*> order = UiHitTest::DrawOrder(*scene);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], GraphicOf(back));
    EXPECT_EQ(order[1], GraphicOf(child));
    EXPECT_EQ(order[2], GraphicOf(front));

    // Inactive and disabled widgets are neither drawn nor hit.
    child->Object().SetActive(false);
    // Only the component is switched off here; the object itself stays active, unlike Child's.
    GraphicOf(front)->SetEnabled(false);
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(back));
    EXPECT_EQ(UiHitTest::DrawOrder(*scene).size(), 1u);
}

TEST_F(UiHitTestTest, AHigherCanvasIsOnTopWhateverItsSceneOrder) {
    GameObject* overlayObject = scene->CreateObject("Overlay Canvas");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    RectTransform* cover = Widget("Cover", overlayObject, {0, 0}, {540, 960});
    RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {200, 200});

    // Neither canvas has been given an order by the test yet, and the one created later takes the
    // hit.
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(cover));
    overlay->sortingOrder = -1;
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(panel));
}

TEST_F(UiHitTestTest, GroupsThatDoNotBlockAndNonTargetsLetTapsThrough) {
    RectTransform* back = Widget("Back", nullptr, {0, 0}, {300, 300});
    RectTransform* front = Widget("Front", nullptr, {0, 0}, {300, 300});

    GraphicOf(front)->raycastTarget = false;
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(back));
    GraphicOf(front)->raycastTarget = true;

    // A group high up lets taps through everything below it, nested or not.
    GameObject* holder = scene->CreateObject("Holder", canvasObject);
    // The stretched holder has the same rect as the canvas, so Front is still centred on the
    // tested point once it hangs below the holder.
    holder->AddComponent<RectTransform>()->Stretch();
    front->Object().SetParent(holder, false);
    auto* group = holder->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(back));
    // A group also governs the graphic on its own object, so with Front already let through
    // nothing is left to hit.
    back->Object().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), nullptr);
    EXPECT_FALSE(input->IsOverUi(kCentre));

    // A disabled group holds nothing back.
    group->SetEnabled(false);
    // Both groups still have blocksRaycasts off, but the disabled one no longer counts, so Front
    // can be hit again.
    EXPECT_EQ(UiHitTest::Raycast(*scene, kCentre), GraphicOf(front));
}

TEST_F(UiHitTestTest, LabelsAreNotTargetsUnlessAsked) {
    GameObject* o = scene->CreateObject("Label", canvasObject);
    o->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    auto* text = o->AddComponent<Text>();
    // The label covers the centre, so the answer comes from its raycastTarget flag and not from
    // its position.
    EXPECT_FALSE(input->IsOverUi(kCentre));
    text->raycastTarget = true;
    EXPECT_TRUE(input->IsOverUi(kCentre));
}

TEST_F(UiHitTestTest, NestedGroupsMultiplyTheirAlpha) {
    RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {300, 300});
    RectTransform* icon = Widget("Icon", &panel->Object(), {0, 0}, {50, 50});
    panel->Object().AddComponent<CanvasGroup>()->alpha = 0.5f;
    icon->Object().AddComponent<CanvasGroup>()->alpha = 0.5f;
    GraphicOf(icon)->color = {1, 1, 1, 0.8f};
    // 0.8 of its own colour times 0.5 from its group times 0.5 from the panel's group gives 0.2.
    EXPECT_FLOAT_EQ(GraphicOf(icon)->DrawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(GraphicOf(panel)->DrawColor().a, 0.5f);
}

// The touch controller asks the input whether a finger is over the interface; a tap on a
// button must say yes, so the tile behind the button is never chosen.
TEST_F(UiHitTestTest, AFingerOnAButtonIsOverTheUi) {
    int clicks = 0;
    CountingButton(clicks);
    std::vector<bool> overUi;
    auto sub = Gestures::OnFingerDown.Subscribe(
        [&](const GestureFinger& f) { overUi.push_back(f.isOverUi); });
    Finger finger(*scene, *input);
    finger.Press(kCentre);
    // Asked between Press and Release, while the touch still exists.
    EXPECT_TRUE(input->IsTouchOverUi(input->GetTouch(0).fingerId));
    finger.Release();
    // The button's top edge is at y = 530, so this tap reports false and adds no click.
    finger.Tap({270, 900});
    EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tuvelo::test

namespace tuvelo::test {
namespace {

TEST_F(UiHitTestTest, OnlyAMostlyOpaquePanelOverTheWholeScreenHidesTheWorld) {
    // The draw list is built anew on each call, so each check sees the changes made just before
    // it.
    auto hides = [this] { return UiHitTest::HidesWorld(UiHitTest::DrawList(*scene), 540, 960); };
    RectTransform* card = Widget("Card", nullptr, {0, 0}, {400, 300});
    EXPECT_FALSE(hides()) << "a card hides only what lies under it";
    RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {540, 960});
    EXPECT_TRUE(hides());
    auto* image = panel->Object().GetComponent<Image>();
    image->color.a = 0.3f;
    EXPECT_FALSE(hides()) << "a veil lets the world show";
    image->color.a = 0.6f;
    // With the panel inactive only the 400x300 card remains, which is too small to hide the world.
    panel->Object().SetActive(false);
    EXPECT_FALSE(hides());
    (void)card;
}

}  // namespace
}  // namespace tuvelo::test
