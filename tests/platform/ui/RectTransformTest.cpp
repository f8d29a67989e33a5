/*
 * Checks where UI rectangles land in screen pixels, and the way back from a pixel or a world point
 * to a position in the layout. Rectangles are built from anchors, pivot, position and size, then
 * passed through the parent's scale and rotation and the canvas scale. Expected numbers are worked
 * out by hand for a 540x960 reference screen, where one unit is one pixel, and for larger ones.
 * Corner 0 is the minimum and corner 2 the opposite maximum of an unturned rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo::test {
namespace {

// Allows a thousandth of a pixel for float error, and puts the case and axis into the message,
// since one test makes many such checks.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

using RectTransformTest = UiTest;

// The same layout on the reference screen and on a wider one: corners stay in their corners,
// stretched bars follow the width, centred panels keep their size.
TEST_F(RectTransformTest, AnchoredRectsFollowTheScreen) {
    // One layout and its expected corners on both screens. Where the anchors are apart, size is
    // added to the span between them: the bottom bar is 540 - 40 = 500 wide on the first screen
    // and (720 - 40) * 1.5 = 1020 on the second.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Screen rectangles (pixels) on 540x960 and on 1080x1440.
        Vector2 minA, maxA, minB, maxB;
    };
    // On 1080x1440 the scale is min(2, 1.5) = 1.5 and the canvas is 720x960 units.
    const Case cases[] = {
        {"centre panel",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {170, 430},
         {370, 530},
         {390, 645},
         {690, 795}},
        {"top-right badge",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 40},
         {480, 910},
         {530, 950},
         {990, 1365},
         {1065, 1425}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {-40, 80},
         {20, 20},
         {520, 100},
         {30, 30},
         {1050, 150}},
        {"full screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {540, 960},
         {0, 0},
         {1080, 1440}},
    };
    // The badge shows the scaling: on the second screen its offset of 10 units is 15 pixels, so
    // its corner is at 1080 - 15 = 1065 by 1440 - 15 = 1425, and its 50x40 units become 75x60
    // pixels.
    for (const Case& c : cases) {
        GameObject* o = scene->CreateObject(c.name, canvasObject);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.position;
        rect->sizeDelta = c.size;

        input->SetScreenSize(540, 960);
        UiQuad q = rect->ScreenCorners();
        ExpectNear(q[0], c.minA, std::string(c.name) + " 540x960 min");
        ExpectNear(q[2], c.maxA, std::string(c.name) + " 540x960 max");

        // The same rectangle is measured again with no frame in between, so a change of screen
        // size must show at once.
        input->SetScreenSize(1080, 1440);
        q = rect->ScreenCorners();
        ExpectNear(q[0], c.minB, std::string(c.name) + " 1080x1440 min");
        ExpectNear(q[2], c.maxB, std::string(c.name) + " 1080x1440 max");
    }
}

// Distances from the panel's centre are halved: the child's right edge goes from 270 + 200 to 270
// + 100 = 370, its top from 480 + 100 to 530. The point (450, 560) was inside the child before
// scaling and is outside now.
TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentAndFollowItsScale) {
    RectTransform* panel = Widget("Panel", nullptr, {0, 0}, {400, 200});
    GameObject* child = scene->CreateObject("Close", &panel->Object());
    auto* close = child->AddComponent<RectTransform>();
    close->anchorMin = close->anchorMax = {1, 1};
    close->pivot = {1, 1};
    close->sizeDelta = {40, 40};

    // Panel 70..470 x 380..580; the close button in its top-right corner.
    UiQuad q = close->ScreenCorners();
    ExpectNear(q[0], {430, 540}, "unscaled min");
    ExpectNear(q[2], {470, 580}, "unscaled max");

    // Half scale about the panel's centre (270, 480) pulls the child in with it.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    q = close->ScreenCorners();
    ExpectNear(q[0], {350, 510}, "scaled min");
    ExpectNear(q[2], {370, 530}, "scaled max");
    EXPECT_TRUE(close->ContainsScreenPoint({360, 520}));
    EXPECT_FALSE(close->ContainsScreenPoint({450, 560}));

    // A scale of zero leaves nothing to touch, not everything.
    panel->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(panel->ContainsScreenPoint({270, 480}));
}

// Turned by 90 degrees, the 200x20 bar covers 260..280 by 380..580. The first point is inside only
// after the turn, the second only before it.
TEST_F(RectTransformTest, TurnsAboutThePivot) {
    RectTransform* bar = Widget("Bar", nullptr, {0, 0}, {200, 20});
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 570}));
    EXPECT_FALSE(bar->ContainsScreenPoint({360, 480}));
}

// The screen doubles units and the panel doubles them again, so a unit of the hand is 4 pixels.
// Its offset of (-500, 820) pixels from the panel becomes (-125, 205) units. Moving the child must
// leave the parent where it was.
TEST_F(RectTransformTest, ScreenPositionRoundTripsUnderScaledParentsAndScreens) {
    input->SetScreenSize(1080, 1920);
    RectTransform* panel = Widget("Panel", nullptr, {30, -40}, {300, 300});
    panel->GetTransform().SetLocalScale({2, 2, 1});
    RectTransform* hand = Widget("Hand", &panel->Object(), {0, 0}, {50, 50});

    hand->SetScreenPosition({100, 1700});
    ExpectNear(hand->ScreenPosition(), {100, 1700}, "hand");
    ExpectNear(panel->ScreenPosition(), {540 + 60, 960 - 80}, "panel stays");
}

// The camera's own projection is the reference, so the test does not depend on its field of view.
// Depth is dropped because the marker lies in the plane of the screen.
TEST_F(RectTransformTest, PlacesAScreenSpaceMarkerOverAWorldPoint) {
    GameObject* cam = scene->CreateObject("Camera");
    auto* camera = cam->AddComponent<Camera>();
    cam->GetTransform().SetPosition({0, 0, -10});
    RectTransform* hand = Widget("Hand", nullptr, {0, 0}, {50, 50});

    const Vector3 world{1, 2, 0};
    hand->PlaceAtWorld(*camera, world);
    const Vector3 expected = camera->WorldToScreenPoint(world);
    ExpectNear(hand->ScreenPosition(), {expected.x, expected.y}, "hand");
}

}  // namespace
}  // namespace tuvelo::test
