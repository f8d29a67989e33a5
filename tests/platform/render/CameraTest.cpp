/*
 * Checks how cameras map world points to screen pixels and back, and which camera counts as the
 * main one. The mapping tests pick a pose, field of view, screen size or viewport, project known
 * points and compare them with hand-computed pixels, with a ray cast back, or with the view and
 * projection matrices. Screen points carry the depth along the camera's forward axis in z, which
 * is what lets ScreenToWorldPoint undo WorldToScreenPoint. The screen size comes from the scene's
 * Input system, with a default when there is none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class CameraTest : public SceneTest {
protected:
    // The scene takes ownership of the system, so the pointer kept here is good only as long as
    // the scene lives.
    CameraTest() { input = scene->AddSystem(std::make_unique<Input>()); }

    // The default tag keeps a camera from becoming the main one unless a test asks for it.
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* o = scene->CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }

    Input* input = nullptr;
};

// Takes away the part of v that runs along the ray and measures what is left: from the origin
// along +z, the point (3, 4, 9) is 5 away. The direction must have length 1. The ray counts as an
// endless line, so a point behind its origin can also give 0.
float DistanceToRay(const Ray& ray, Vector3 p) {
    const Vector3 v = p - ray.origin;
    return (v - ray.direction * Vector3::Dot(v, ray.direction)).Length();
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The fixture's default screen size is used, as the round trip must hold whatever the size is.
TEST_F(CameraTest, PointsProjectedToTheScreenLieOnTheRayCastBack) {
    struct Pose {
        Vector3 position, euler;
        float fov;
    };
    const std::vector<Pose> poses = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{0, 10, -12}, {40, 0, 0}, 60},    // a board camera looking down at the box
        {{3, -2, 5}, {-20, 135, 10}, 35},  // rolled and turned
        {{0, 0, 0}, {0, 180, 0}, 90},
    };
    const std::vector<Vector3> offsets = {{0, 0, 8}, {2, -3, 12}, {-4, 6, 30}, {0.5f, 0.2f, 1}};
    for (const Pose& pose : poses) {
        Camera* cam = MakeCamera("cam");
        cam->fieldOfView = pose.fov;
        cam->GetTransform().SetPosition(pose.position);
        cam->GetTransform().SetEulerAngles(pose.euler);
        for (const Vector3& offset : offsets) {
            // Points given in the camera's own frame, so every one is in front of it.
            const Vector3 world = cam->GetTransform().TransformPoint(offset);
            const std::string what = "pose " + ToString(pose.euler) + ", point " + ToString(world);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            // Depth is measured along the forward axis and is not the distance to the point: {2,
            // -3, 12} gives 12.
            EXPECT_NEAR(screen.z, offset.z, 1e-3f) << what;

            const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f) << what;
            // The allowance grows with depth, because a small error in the ray's angle spreads
            // with distance: 0.001 at depth 1, 0.03 at depth 30.
            EXPECT_LT(DistanceToRay(ray, world), 1e-3f * offset.z) << what;
            // DistanceToRay would accept a ray pointing the opposite way, so the point must also
            // lie ahead of the origin.
            EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.0f) << what;
            // The ray starts on the near plane.
            EXPECT_NEAR(Vector3::Dot(ray.origin - pose.position, cam->GetTransform().Forward()),
                        cam->nearClipPlane, 1e-4f)
                << what;

            ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f, what);
        }
    }
}

TEST_F(CameraTest, ScreenAxesRunRightAndUpFromTheBottomLeft) {
    input->SetScreenSize(200, 100);
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 90;  // tan(45°) = 1: at depth 10 the screen spans ±10 high, ±20 wide
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const std::vector<Case> cases = {
        {{0, 0, 10}, {100, 50, 10}},  {{20, 10, 10}, {200, 100, 10}}, {{-20, -10, 10}, {0, 0, 10}},
        {{10, 0, 10}, {150, 50, 10}}, {{0, 5, 20}, {100, 62.5f, 20}},
    };
    for (const Case& c : cases) {
        // At depth 10 the half width is 20, so x = 10 lands at 100 + 10 / 20 * 100 = 150. At depth
        // 20 the half height is 20, so y = 5 lands at 50 + 5 / 20 * 50 = 62.5.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f, ToString(c.world));
    }
    // The aspect follows the screen.
    input->SetScreenSize(100, 100);
    // On the square screen the half width at depth 10 shrinks from 20 to 10, so the point that was
    // halfway to the right edge now sits on it.
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {100, 50, 10}, 1e-3f, "square screen");
    // A point behind the camera has a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
}

TEST_F(CameraTest, AViewportSqueezesTheViewIntoItsPartOfTheScreenAndRaysFollow) {
    input->SetScreenSize(200, 100);
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 90;
    // The bottom fifth given up (a banner's strip): 200 by 80 pixels from y = 20, aspect 2.5.
    cam->viewport = {0, 0.2f, 1, 0.8f};
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const std::vector<Case> cases = {
        {{0, 0, 10}, {100, 60, 10}},
        {{0, 10, 10}, {100, 100, 10}},
        {{0, -10, 10}, {100, 20, 10}},
        {{25, 0, 10}, {200, 60, 10}},
    };
    // The strip's middle is 20 + 80 / 2 = 60. At depth 10 the half height is 10, so y = 10 reaches
    // the top at 100 and y = -10 the strip's foot at 20. The half width is 10 * 2.5 = 25, so x =
    // 25 reaches 200.
    for (const Case& c : cases) {
        const std::string what = ToString(c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f, what);
        const Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y});
        EXPECT_LT(DistanceToRay(ray, c.world), 1e-3f) << what;
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, what);
    }
    // The whole 100 and not the viewport's 80; the offset of 20 is already part of every screen
    // point.
    EXPECT_FLOAT_EQ(cam->PixelHeight(), 100) << "screen points stay the whole screen's";
}

TEST_F(CameraTest, ViewAndProjectionMatricesAgreeWithTheScreenMapping) {
    input->SetScreenSize(540, 960);
    Camera* cam = MakeCamera("cam");
    cam->GetTransform().SetPosition({1, 8, -10});
    cam->GetTransform().SetEulerAngles({35, -15, 5});
    // The view matrix applies first, so it stands on the right; swapping the two would project
    // before moving into camera space.
    const Matrix4 viewProjection = cam->ProjectionMatrix() * cam->ViewMatrix();
    for (Vector3 offset : {Vector3{0, 0, 5}, Vector3{1, -2, 9}, Vector3{-3, 4, 40}}) {
        const Vector3 world = cam->GetTransform().TransformPoint(offset);
        const Vector3 ndc = viewProjection.MultiplyPoint(world);
        const Vector3 screen = cam->WorldToScreenPoint(world);
        // Maps the range -1 to 1 onto the pixels: -1 gives 0, 0 gives 270 and 1 gives 540.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 1e-2f);
        // Points between the near and far planes must stay strictly inside the depth range.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        // Camera space looks down -z.
        EXPECT_NEAR(cam->ViewMatrix().MultiplyPoint(world).z, -offset.z, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created before the tagged cameras, so a lookup that went by age alone would wrongly find it.
    Camera* towers = MakeCamera("Tower Camera");
    EXPECT_EQ(Camera::Main(), nullptr);  // untagged cameras are never the main one

    Camera* first = MakeCamera("First", "MainCamera");
    Camera* second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::Main(*scene), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    first->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    // The tag does not matter for this list, but an inactive object's camera is left out.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{towers, second}));
    first->Object().SetActive(true);
    // Back in its old place between the others, not appended, so switching a camera off and on
    // does not change which one is main.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{towers, first, second}));

    scene->Destroy(&first->Object());
    // Passed over as soon as it is marked for destruction, before the frame that removes it.
    EXPECT_EQ(Camera::Main(), second);
    Frame();  // gone for good at the end of the frame
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{towers, second}));

    // Cameras of another scene are not this scene's.
    Scene other;
    GameObject* o = other.CreateObject("Other");
    o->SetTag("MainCamera");
    Camera* otherMain = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), otherMain);  // the active scene is now the newest
    // Asking for a scene by name of its object ignores which scene is active.
    EXPECT_EQ(Camera::Main(*scene), second);
    EXPECT_EQ(Camera::AllCameras(*scene), (std::vector<Camera*>{towers, second}));
}

// Uses a bare scene, since the fixture would add an Input system. The centre is half of 540 by
// 960.
TEST(CameraWithoutInput, UsesTheDefaultScreenSize) {
    Scene scene;
    Camera* cam = scene.CreateObject("cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->PixelWidth(), 540.0f);
    EXPECT_EQ(cam->PixelHeight(), 960.0f);
    const Vector3 center = cam->WorldToScreenPoint({0, 0, 4});
    EXPECT_NEAR(center.x, 270.0f, 1e-3f);
    EXPECT_NEAR(center.y, 480.0f, 1e-3f);
}

}  // namespace
}  // namespace tuvelo::test
