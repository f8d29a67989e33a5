/*
 * Drives a follower through application states and checks where its transform ends up. The fixture
 * builds a game manager, a tagged target and the follower in one go; a test then runs a frame so
 * the tag is resolved, changes the state through the manager, and runs the clock into or past the
 * one-second glide. The last two tests leave the scene aside and check the lookup of poses and the
 * loading of the pose file.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/utilities/LevelNotices.h"
#include "effects/followers/Follower.h"
#include "effects/followers/FollowerContent.h"
#include "platform/Log.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class FollowerTest : public test::SceneTest {
protected:
    // The build stays open until the method returns, so the pose list, tag and data folder are set
    // before the new components start. The list moves into a member because the follower keeps a
    // pointer to it.
    void Build(FollowerSettings list) {
        poses = std::move(list);
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        target = scene->CreateObject("Target");
        target->SetTag("Box");
        follower = scene->CreateObject("Rig")->AddComponent<Follower>();
        follower->settings = &poses;
        follower->targetTag = "Box";
    }
    static FollowerSetting Pose(AppState state, Vector3 offset, Vector3 direction = {}) {
        FollowerSetting s;
        s.id = EnumName(state);
        s.relatedState = state;
        s.positionDirection = {offset, direction};
        return s;
    }
    Vector3 Where() const { return follower->GetTransform().Position(); }

    TempFolder folder;
    FollowerSettings poses;
    GameManager* manager = nullptr;
    GameObject* target = nullptr;
    Follower* follower = nullptr;
};

TEST_F(FollowerTest, AnAxisThatDoesNotFollowKeepsTheOffsetItself) {
    FollowerSetting play = Pose(AppState::PLAY, {0, 2, -10});
    play.followInZ = false;
    Build(FollowerSettings("poses", {play}));
    Frame();  // the tag finds the target; nothing moves this frame
    // The offset is added axis by axis: x is 3 + 0 and y is 1 + 2, while z stays at -10 instead of
    // 7 - 10 = -3.
    target->GetTransform().SetPosition({3, 1, 7});
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(1.1f);
    EXPECT_FALSE(follower->InTransition());
    EXPECT_TRUE(Vector3::Approximately(Where(), {3, 3, -10})) << ToString(Where());
}

TEST_F(FollowerTest, GlidesInOneSecondAndASecondChangeStartsFromWhereItIs) {
    Build(FollowerSettings("poses", {Pose(AppState::PLAY, {0, 10, 0}, {90, 0, 0}),
                                     Pose(AppState::MAIN_MENU, {0, 0, -10})}));
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(0.5f);
    EXPECT_TRUE(follower->InTransition());
    const float halfway = follower->CurrentPosition().y;
    EXPECT_GT(halfway, 2.0f);
    EXPECT_LT(halfway, 8.0f);
    // Comes halfway through the first glide, so the new one has to start from the current value;
    // starting from the first pose's 10 would miss the 0.2 tolerance.
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    EXPECT_NEAR(follower->CurrentPosition().y, halfway, 0.2f) << "no jump back";
    scene->RunFor(1.05f);
    EXPECT_TRUE(Vector3::Approximately(Where(), {0, 0, -10})) << ToString(Where());

    manager->ChangeStateTo(AppState::PAUSE);  // no setting: it stays
    scene->RunFor(1.0f);
    EXPECT_TRUE(Vector3::Approximately(Where(), {0, 0, -10}));
}

TEST_F(FollowerTest, TheDirectionGlidesComponentByComponent) {
    Build(FollowerSettings("poses", {Pose(AppState::PLAY, {0, 10, 0}, {80, 0, 0})}));
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(1.1f);
    EXPECT_NEAR(follower->FollowerTransform().Direction.x, 80, 1e-3);
    // The angle is read back from the transform's rotation, hence a wider tolerance than for the
    // stored direction.
    EXPECT_NEAR(follower->GetTransform().EulerAngles().x, 80, 1e-2);
}

TEST_F(FollowerTest, AMissingTargetWithATagThatMatchesNothingStaysPut) {
    Build(FollowerSettings("poses", {Pose(AppState::PLAY, {5, 5, 5})}));
    // Set after the build but before the first frame, which is when the tag is looked up.
    follower->targetTag = "Nothing";
    follower->GetTransform().SetPosition({1, 2, 3});
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(1.2f);
    EXPECT_EQ(Where(), Vector3(1, 2, 3));
}

TEST_F(FollowerTest, ALevelLoadKillsTheGlide) {
    Build(FollowerSettings("poses", {Pose(AppState::PLAY, {0, 10, 0})}));
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(0.3f);
    LevelNotices::OnLevelLoaded.Raise(1);
    // The value at the moment of the kill; a full second later it must be exactly the same, so the
    // glide neither goes on nor jumps to its end.
    const float stopped = follower->CurrentPosition().y;
    scene->RunFor(1.0f);
    EXPECT_FALSE(follower->InTransition());
    EXPECT_EQ(follower->CurrentPosition().y, stopped);
}

TEST_F(FollowerTest, SettingsLookUpByStateAndIDAndNameTheirAxes) {
    FollowerSettings list("poses",
                          {Pose(AppState::PLAY, {1, 0, 0}), Pose(AppState::PLAY, {2, 0, 0})});
    // Both entries share state and ID; the first in the list wins, so x is 1 and not 2.
    EXPECT_EQ(list.ForState(AppState::PLAY)->positionDirection.Position.x, 1);
    EXPECT_FALSE(list.ForState(AppState::WIN));
    EXPECT_EQ(list.ForID("PLAY")->positionDirection.Position.x, 1);
    LogCapture log;
    EXPECT_TRUE(list.Items()[0].FollowIn("y"));
    EXPECT_FALSE(list.Items()[0].FollowIn("w"));
}

TEST_F(FollowerTest, TheShippedPosesLoadAndABrokenFileNamesWhere) {
    auto shipped = LoadCameraPoses();
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->ForState(AppState::MAIN_MENU));
    EXPECT_TRUE(shipped->ForState(AppState::PLAY));

    folder.Write("camera-poses.json",
                 R"({"poses": [{"id": "a", "state": "NOWHERE", "position": [0,0,0],
                         "direction": [0,0,0]}]})");
    LogCapture log;
    EXPECT_FALSE(LoadCameraPoses(folder.Path()));
    EXPECT_TRUE(log.Contains("camera-poses.json: /poses/0/state: expected an application state"));
}

}  // namespace
}  // namespace tuvelo
