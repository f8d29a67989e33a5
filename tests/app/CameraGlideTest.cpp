/*
 * Checks the main camera of a seeded, headless game at two stages: resting at the menu's pose,
 * then travelling to the play pose once a match begins. The expected positions are read from the
 * game's own pose settings, so the test holds no coordinates of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/render/Camera.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// The assembled game's camera: the menu's pose in the main menu, the play pose in a match,
/// reached by a glide.
TEST(CameraGlideTest, TheCameraGlidesFromTheMenuPoseToThePlayPose) {
    Statics::ResetAll();
    Random::Seed(3);
    TempFolder folder;
    GameServices services = CreateDesktopServices(folder.Path(), true);
    // Has to be stored before `Create`, which takes the services by move.
    services.settings->SetString("tutorial completed", "yes");
    std::unique_ptr<Game> game = Game::Create(std::move(services));
    ASSERT_NE(game, nullptr);
    Scene& scene = game->GetScene();
    const FollowerSettings& poses = *game->Assets().cameraPoses;
    const Vector3 menu = poses.ForState(AppState::MAIN_MENU)->positionDirection.Position;
    const Vector3 play = poses.ForState(AppState::PLAY)->positionDirection.Position;
    Transform& camera = Camera::Main(scene)->GetTransform();
    EXPECT_TRUE(Vector3::Approximately(play, game->Parts().match.camera->GetTransform().Position()))
        << "the rig starts at the match camera's own pose";

    scene.RunFor(1.2f, kHeadlessFrame);
    ASSERT_EQ(game->Parts().gameManager->State, AppState::MAIN_MENU);
    EXPECT_LT(Vector3::Distance(camera.Position(), menu), 0.01f) << ToString(camera.Position());

    AddAutoPlayer(*game);
    bool inPlay = false;
    // The limit of 600 frames turns a match that never starts into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 600 && !inPlay; ++i) {
        scene.Step(kHeadlessFrame);
        inPlay = game->Parts().gameManager->State == AppState::PLAY;
    }
    ASSERT_TRUE(inPlay);
    // The loop ends on the frame that changes the state, so the camera is measured one frame
    // later: still over 0.05 away, then within 0.01 after another 1.1 seconds.
    scene.Step(kHeadlessFrame);
    EXPECT_GT(Vector3::Distance(camera.Position(), play), 0.05f) << "a glide, not a jump";
    scene.RunFor(1.1f, kHeadlessFrame);
    EXPECT_LT(Vector3::Distance(camera.Position(), play), 0.01f) << ToString(camera.Position());
    game.reset();
    Statics::ResetAll();
}

}  // namespace
}  // namespace tuvelo
