/*
 * Checks how the tower camera places itself from the height of the tallest tower. The fixture sets
 * round ranges so that targets can be worked out by hand, builds a human tower of known height,
 * then moves the camera and watches what the next frames do. A camera close to its target is put
 * there within one frame, while a distant one glides there in a tween.
 */
#include <cmath>

#include "TowerTestScene.h"
#include "match/towers/TowerCamera.h"
#include "platform/GameObject.h"

namespace tuvelo {
namespace {

/// The human's tower holds `bricks` blocks that end at full size, so the tallest tower is
/// exactly that high once they have grown.
class TowerCameraTest : public test::TowerSceneTest {
protected:
    // The derived constructor runs after the base has loaded content and notes but before Build,
    // so these values are in place when the camera and towers are created. The note "100" is a
    // percentage, which keeps melted blocks at scale 1.
    TowerCameraTest() {
        content.camera.yMoveRange = Range(0, 10);
        content.camera.yPositionOffsetRange = Range(2, 4);
        content.camera.zPositionOffsetRange = Range(12, 22);
        content.camera.xRotationRange = Range(10, 30);
        towerNotes->Add("melting min scale", "100", false);
        towerNotes->Add("melting duration", "1", false);
    }
    // Must be called once per test, after content changes, since it calls Build. A failed ASSERT
    // here ends this helper but not the test that called it.
    void StartWithTower(int bricks) {
        towerNotes->Add("Initialize Brick Count", std::to_string(bricks), false);
        Build();
        StartMatch();
        scene->RunFor(2.5f);
        ASSERT_NEAR(Tower::TowerHeight(), static_cast<float>(bricks), 1e-4f);
    }
    Transform& CameraTransform() { return towerCamera->GetTransform(); }
};

struct TargetCase {
    int height;
    float y, z, pitch;
};

class TowerCameraTargetTest : public TowerCameraTest,
                              public ::testing::WithParamInterface<TargetCase> {};

// The x of 100 lies far from the towers and has to survive, because the camera follows in y, z and
// pitch.
TEST_P(TowerCameraTargetTest, NearTargetIsTakenAtOnce) {
    const TargetCase c = GetParam();
    StartWithTower(c.height);
    CameraTransform().SetPosition({100, c.y + 0.03f, c.z + 0.04f});  // 0.05 away
    Frame();
    const Vector3 p = CameraTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_FLOAT_EQ(p.z, c.z);
    EXPECT_NEAR(CameraTransform().EulerAngles().x, c.pitch, 1e-3f);
    EXPECT_NEAR(CameraTransform().EulerAngles().y, content.camera.rotation.y, 1e-3f);
    EXPECT_FALSE(towerCamera->InTween());
}

// Height 5 is halfway through the move range 0 to 10, so the offsets are halfway too: y = 5 + 3, z
// = 17, pitch 20. Height 12 is past the range: the offsets stay at their ends, but y still adds
// the full height, 12 + 4 = 16.
INSTANTIATE_TEST_SUITE_P(Heights, TowerCameraTargetTest,
                         ::testing::Values(TargetCase{0, 2.0f, 12.0f, 10.0f},
                                           TargetCase{5, 5.0f + 3.0f, 17.0f, 20.0f},
                                           TargetCase{10, 14.0f, 22.0f, 30.0f},
                                           TargetCase{12, 16.0f, 22.0f, 30.0f}));

// Starts 0.2 away in y, which is enough to start a tween. The blocks added midway would raise the
// target, yet the glide must end at the one it began with.
TEST_F(TowerCameraTest, AFarTargetIsReachedInHalfASecondWhileTheTowersAreIgnored) {
    StartWithTower(0);
    const Vector3 target{100, 2, 12};
    CameraTransform().SetPosition(target + Vector3(0, 0.2f, 0));
    Frame();
    EXPECT_TRUE(towerCamera->InTween());
    human->AddBlock(4);  // the tallest tower changes during the glide
    // Starts at 1 because the frame that began the tween has already run; the bound of 60 stops
    // the loop if the tween does not end.
    int frames = 1;
    while (towerCamera->InTween() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);  // half a second
    EXPECT_TRUE(Vector3::Approximately(CameraTransform().Position(), target));
}

// Equal bounds leave a range of width zero, where finding the height's share of it would divide by
// zero. The expected result uses the lower ends: y = 3 + 2, z = 12, pitch 10.
TEST_F(TowerCameraTest, AMoveRangeOfEqualBoundsGivesTheStartOfEachRange) {
    content.camera.yMoveRange = Range(5, 5);
    StartWithTower(3);
    CameraTransform().SetPosition({100, 30, 40});
    scene->RunFor(0.6f);
    const Vector3 p = CameraTransform().Position();
    EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 3.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 12.0f, 1e-4f);
    EXPECT_NEAR(CameraTransform().EulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace tuvelo
