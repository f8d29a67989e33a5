/*
 * Runs the motion components in a simulated scene and checks where they put things after a known
 * time. Oscillators look up their settings by ID in a shared list and are started by a group or
 * directly. The drag components work in a chain: a handle reports its movement through a static
 * event, and the paddle and the globe react without a reference to it. The rest covers falling,
 * random points on a mesh and bounds. Several expected values rest on a frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/utilities/LevelNotices.h"
#include "core/utilities/PositionDirection.h"
#include "levels/motion/DragMotion.h"
#include "levels/motion/Oscillators.h"
#include "levels/motion/Probes.h"
#include "platform/Log.h"
#include "platform/render/Mesh.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class MotionTest : public test::SceneTest {};

TEST_F(MotionTest, PositionDirectionLerpsAndNamesItsAxes) {
    const PositionDirection from{Vector3{0, 0, 0}, Vector3{0, 0, 0}};
    const PositionDirection to{Vector3{2, 4, 6}, Vector3{0, 350, 0}};
    // The factor is held to 1, so 1.5 gives the end value itself.
    const PositionDirection beyond = PositionDirection::Lerp(from, to, 1.5f);
    EXPECT_EQ(beyond, to);
    const PositionDirection half = PositionDirection::Lerp(from, to, 0.5f);
    // Half of 350. The short way round would pass through -5 instead.
    EXPECT_EQ(half.Direction.y, 175) << "the long way, component by component";
    EXPECT_EQ(to.GetPosition("z"), 6);
    Log::SetDevMode(true);
    LogCapture log;
    // An unknown axis gives 0 and an error in the log, which is read here with developer mode on.
    EXPECT_EQ(to.GetPosition("w"), 0);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] Unexpected paremeter w"));
    Log::SetDevMode(false);

    Transform& t = scene->CreateObject("o")->GetTransform();
    PositionDirection::ChangePositionAndDirection(t, to);
    EXPECT_EQ(t.Position(), to.Position);
    EXPECT_TRUE(Quaternion::SameRotation(t.Rotation(), to.QuaternionDirection()));
}

TEST_F(MotionTest, AnOscillatorGroupStartsItsOscillatorsChildDelayApart) {
    OscillationDetailsList list("oscillations");
    OscillationDetails sway;
    sway.OscillationID = "sway";
    sway.MoveLocalDestination = {1, 0, 0};
    list.Add(sway);
    std::vector<Oscillator*> oscillators;
    OscillatorContainer* group = nullptr;
    {
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject("group");
        group = root->AddComponent<OscillatorContainer>();
        group->childDelay = 0.2f;
        group->addChildsOscillators = true;
        for (int i = 0; i < 4; ++i) {
            auto* o = scene->CreateObject("o", root)->AddComponent<Oscillator>();
            o->moveObstacleDetailsList = &list;
            o->id = "sway";
            // Left on, each oscillator would start by itself on the same notice and hide the
            // delay.
            o->oscillateOnLevelLoadCompleted = false;  // the group starts them
            oscillators.push_back(o);
        }
    }
    LevelNotices::OnLevelLoaded.Raise(1);
    EXPECT_TRUE(oscillators[0]->InOscillation());
    EXPECT_FALSE(oscillators[1]->InOscillation());
    // Starts fall at 0, 0.2, 0.4 and 0.6 s. After 0.55 s the third is running and the fourth is
    // not; 0.1 s more brings the clock to 0.65 s.
    scene->RunFor(0.55f);
    EXPECT_TRUE(oscillators[2]->InOscillation());
    EXPECT_FALSE(oscillators[3]->InOscillation()) << "the last starts 0.6 s after the first";
    scene->RunFor(0.1f);
    EXPECT_TRUE(oscillators[3]->InOscillation());
    ASSERT_EQ(group->oscillators.size(), 4u) << "no repeats";
}

TEST_F(MotionTest, AKilledOscillationPutsTheObjectBackWhenAsked) {
    OscillationDetailsList list("oscillations");
    OscillationDetails turn;
    turn.OscillationID = "turn";
    turn.PathType = ObstacleMoveType::ROTATION;
    // Two full turns end in the starting orientation, so the check below has to fall while the
    // turn is under way.
    turn.MoveLocalDestination = {0, 720, 0};
    list.Add(turn);
    auto* o = scene->CreateObject("fan")->AddComponent<Oscillator>();
    o->moveObstacleDetailsList = &list;
    o->id = "turn";
    o->turnTransformToInitializeSituationAfterKill = true;
    o->GetTransform().SetPosition({1, 2, 3});
    o->Oscillate();
    scene->RunFor(0.3f);
    EXPECT_FALSE(Quaternion::SameRotation(o->GetTransform().Rotation(), Quaternion::Identity()));
    o->Kill();
    EXPECT_FALSE(o->InOscillation());
    EXPECT_TRUE(Quaternion::SameRotation(o->GetTransform().Rotation(), Quaternion::Identity()));
    EXPECT_EQ(o->GetIds(), std::vector<std::string>{"turn"});

    LogCapture log;
    o->id = "nothing";
    o->Oscillate();
    EXPECT_FALSE(o->InOscillation());
    OscillationDetails none;
    // These details have not been started, so there is no tween to kill and the call logs that.
    none.KillTween();
    EXPECT_TRUE(log.Contains("Tween was NULL!"));
}

TEST_F(MotionTest, TheScalePulseResetsWhenDeactivated) {
    GameObject* o = scene->CreateObject("pulse");
    o->AddComponent<SimpleScaleOscillation>()->duration = 0.5f;
    // Long enough for the scale to come down to about 0.7; deactivating then has to restore the
    // full size exactly.
    scene->RunFor(0.5f);
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 0.7f, 0.02f);
    o->SetActive(false);
    EXPECT_EQ(o->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(MotionTest, TheDragHandleReportsItsMovesAndTheFollowerStaysInRange) {
    GameObject* handle = scene->CreateObject("handle");
    handle->AddComponent<Rud>();
    auto* mover = scene->CreateObject("paddle")->AddComponent<HorizontalMove>();
    mover->moveRange = Range(-1, 1);
    // The product is 60 * 1/60 = 1. The handle's steps are 0.5 and then 4.5, so unclamped the
    // paddle would reach 5; the range stops it at 1.
    mover->speedCoefficient = 60;  // one frame moves by the handle's own step
    std::vector<float> xs;
    Subscription sub = Rud::On2DMoveXZ.Subscribe([&](float x, float) { xs.push_back(x); });
    Frame();
    handle->GetTransform().SetPosition({0.5f, 0, 0});
    Frame();
    handle->GetTransform().SetPosition({5, 0, 0});
    Frame();
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs[0], 0) << "also without movement";
    EXPECT_FLOAT_EQ(xs[1], 0.5f);
    EXPECT_LE(mover->GetTransform().Position().x, 1.0f + 1e-4f);
    // GetRange does not clamp its argument: 0 lies within the range and still gives the lower end.
    EXPECT_EQ(mover->GetRange(3), 1);
    EXPECT_EQ(mover->GetRange(0), -1);
}

TEST_F(MotionTest, TheDragRotatorTurnsOnlyWhenReadyAndStopsAtTheEndOfAMatch) {
    TempFolder folder;
    GameManager* manager = nullptr;
    ByDragRotator* rotator = nullptr;
    GameObject* handle = nullptr;
    {
        Scene::Build build(*scene);
        // The manager is part of the scene because the WIN state below has to reach the rotator.
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        handle = scene->CreateObject("handle");
        handle->AddComponent<Rud>();
        rotator = scene->CreateObject("globe")->AddComponent<ByDragRotator>();
        rotator->speedCoefficient = 600;
    }
    int drags = 0;
    Subscription sub = ByDragRotator::OnDraging.Subscribe([&] { ++drags; });
    // Moved before the rotator is ready, so this must not count as a drag.
    handle->GetTransform().SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(drags, 0);
    rotator->ReadyToStart();
    handle->GetTransform().SetPosition({2, 0, 0});
    Frame();
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(Quaternion::SameRotation(rotator->GetTransform().Rotation(), {}));
    manager->ChangeStateTo(AppState::WIN);
    EXPECT_FALSE(rotator->ReadyToRotate());
}

TEST_F(MotionTest, AFallerGathersSpeedUntilStopped) {
    auto* faller = scene->CreateObject("stone")->AddComponent<Faller>();
    faller->FallAcceleration = {0, -60, 0};  // one unit per frame more, each frame
    Frame();
    Frame();
    // Each frame adds -60/60 = -1 to the speed, which is then added to the position as units per
    // frame: -1, then -2, together -3. Moving before speeding up would give -1.
    EXPECT_NEAR(faller->GetTransform().Position().y, -3, 1e-4);
    faller->Stop();
    Frame();
    EXPECT_NEAR(faller->GetTransform().Position().y, -3, 1e-4);
    faller->Fall({0, 1, 0});
    EXPECT_TRUE(faller->Falling());
}

TEST_F(MotionTest, RandomMeshPointsLieOnTheTriangles) {
    Mesh triangle;
    // In this triangle y never exceeds x, which gives a simple test for points outside it. Its
    // centre is the mean of the corners: (0 + 1 + 1) / 3 and (0 + 0 + 1) / 3.
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    triangle.triangles = {0, 1, 2};
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = SelectRandomMeshPoints::GetRandomPointOnSurface(triangle);
        ASSERT_GE(p.x, -1e-5f);
        ASSERT_LE(p.x, 1 + 1e-5f);
        ASSERT_LE(p.y, p.x + 1e-5f) << "inside the triangle";
        const Vector3 q = SelectRandomMeshPoints::GetRandomPointInsideNonConvex(triangle, {});
        ASSERT_LE(q.y, q.x + 1e-5f);
    }
    EXPECT_TRUE(Vector3::Approximately(SelectRandomMeshPoints::GetCenterPoint(triangle),
                                       {2.0f / 3, 1.0f / 3, 0}));
    // With no triangles to choose from, the result is the zero vector.
    EXPECT_EQ(SelectRandomMeshPoints::GetRandomPointOnSurface(Mesh{}), Vector3());
}

TEST_F(MotionTest, BoundsWithoutRenderersAreAPointAtTheObject) {
    GameObject* o = scene->CreateObject("empty");
    o->GetTransform().SetPosition({1, 2, 3});
    // Has no renderer either, so it must not stretch the bounds.
    scene->CreateObject("child", o);
    const Bounds b = Bound::GetBounds(*o);
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.size, Vector3());
}

}  // namespace
}  // namespace tuvelo
