/*
 * Checks that a reward step shakes the main camera and that the camera ends exactly where it
 * began. Raising the static Score::AddScoreEffect event with a level starts the shake, and
 * BoardCamera's IsShaking tells whether it is still running.
 */
#include "TowerTestScene.h"
#include "match/players/Score.h"
#include "match/towers/BoardCamera.h"
#include "platform/GameObject.h"

namespace tuvelo {
namespace {

class BoardCameraTest : public test::TowerSceneTest {
protected:
    Vector3 CameraPosition() const { return mainCamera->GetTransform().Position(); }
};

TEST_F(BoardCameraTest, ARewardStepShakesTheMainCameraAndPutsItBack) {
    Build();
    const Vector3 home = CameraPosition();
    Score::AddScoreEffect.Raise(1);
    bool moved = false;
    // Looks at each frame and keeps any movement seen, since a single sample could catch the
    // camera passing near home.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        moved = moved || !Vector3::Approximately(CameraPosition(), home);
    }
    EXPECT_TRUE(moved);
    scene->RunFor(content.boardCamera.duration);
    EXPECT_FALSE(board->IsShaking());
    EXPECT_TRUE(Vector3::Approximately(CameraPosition(), home));
}

TEST_F(BoardCameraTest, LevelZeroDoesNothing) {
    Build();
    Score::AddScoreEffect.Raise(0);
    EXPECT_FALSE(board->IsShaking());
}

TEST_F(BoardCameraTest, OverlappingShakesStillEndAtHome) {
    Build();
    const Vector3 home = CameraPosition();
    for (int step = 1; step <= 4; ++step) {  // the ladder of a long word, 0.5 s apart
        Score::AddScoreEffect.Raise(step);
        // Each new shake starts while the last is half done and the camera is off its place.
        // Taking that displaced position as home would let the error build up over the four steps.
        scene->RunFor(0.5f * content.boardCamera.duration);
        ASSERT_TRUE(board->IsShaking());
        ASSERT_FALSE(Vector3::Approximately(CameraPosition(), home)) << step;
    }
    scene->RunFor(content.boardCamera.duration + 0.1f);
    EXPECT_TRUE(Vector3::Approximately(CameraPosition(), home));
}

}  // namespace
}  // namespace tuvelo
