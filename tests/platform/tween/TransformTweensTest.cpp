/*
 * Tests the shortcuts that tween an object's position, rotation and scale. The fixture places a
 * tile under a shifted parent and steps its own TweenManager by hand, so durations map directly to
 * frame counts. Later tests cover ownership: killing by object, and the scene ending a component's
 * tweens on destruction. That last one uses the scene's manager and whole scene frames instead of
 * Run.
 */
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class TweenTransformTest : public SceneTest {
protected:
    TweenTransformTest() {
        parent = scene->CreateObject("parent");
        object = scene->CreateObject("tile", parent);
        // The offset makes world and local positions differ, so a shortcut that mixes up the two
        // spaces fails.
        parent->GetTransform().SetPosition({10, 0, 0});
    }

    // Advances only the fixture's manager, 0.125 s a frame; eight frames make one second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            tweens.Step(0.125f, 0.125f);
    }

    Transform& T() { return object->GetTransform(); }

    TweenManager tweens;
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
};

TEST_F(TweenTransformTest, MovesInWorldOrLocalSpace) {
    TransformTweens::Move(tweens, T(), {12, 4, 0}, 1).SetEase(Ease::Linear);
    // Half-way from (10, 0, 0) to (12, 4, 0) in world space is (11, 2, 0). At the end the local
    // position is the target minus the parent's offset.
    Run(4);
    EXPECT_TRUE(Vector3::Approximately(T().Position(), {11, 2, 0}));
    Run(4);
    EXPECT_TRUE(Vector3::Approximately(T().LocalPosition(), {2, 4, 0}));
    TransformTweens::MoveLocal(tweens, T(), {0, 0, 3}, 0.5f);
    Run(4);
    EXPECT_EQ(T().LocalPosition(), Vector3(0, 0, 3));
    EXPECT_TRUE(Vector3::Approximately(T().Position(), {10, 0, 3}));
}

TEST_F(TweenTransformTest, RotatesToEulerAnglesOrQuaternions) {
    T().SetRotation(Quaternion::Euler(30, 60, 10));
    TransformTweens::Rotate(tweens, T(), Vector3::Zero(), 0.5f);
    Run(4);
    // SameRotation is used because two quaternions of opposite sign describe the same rotation.
    EXPECT_TRUE(Quaternion::SameRotation(T().Rotation(), Quaternion::Identity()));
    const Quaternion target = Quaternion::Euler(0, 0, 90);
    TransformTweens::RotateLocal(tweens, T(), target, 0.5f);
    Run(4);
    EXPECT_TRUE(Quaternion::SameRotation(T().LocalRotation(), target));
}

TEST_F(TweenTransformTest, LocalRotationMayTurnBeyond360) {
    TransformTweens::RotateLocal(tweens, T(), {0, 540, 0}, 1, RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    // 540 * 0.75 = 405, which looks like 45. The check on the way matters: a direct turn to 180
    // would stand at 135 here, though both end alike.
    Run(6);  // 405 degrees
    EXPECT_TRUE(Quaternion::SameRotation(T().LocalRotation(), Quaternion::Euler(0, 45, 0)));
    Run(2);
    EXPECT_TRUE(Quaternion::SameRotation(T().LocalRotation(), Quaternion::Euler(0, 180, 0)));
}

TEST_F(TweenTransformTest, ScalesUniformlyOrPerAxis) {
    // OutBack overshoots on the way, yet the final scale must equal the target exactly.
    TransformTweens::Scale(tweens, T(), 0.8f, 0.5f).SetEase(Ease::OutBack);
    Run(4);
    EXPECT_EQ(T().LocalScale(), Vector3(0.8f, 0.8f, 0.8f));
    TransformTweens::Scale(tweens, T(), Vector3(1, 2, 3), 0.5f);
    Run(4);
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 3));
}

TEST_F(TweenTransformTest, PunchesAndShakesEndWhereTheyStarted) {
    T().SetLocalScale({0.7f, 0.7f, 0.7f});
    T().SetLocalPosition({1, 2, 3});
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    T().SetLocalRotation(rotation);
    // All three run at once on different properties of one transform, so each must restore its own
    // without disturbing the others.
    TransformTweens::PunchScale(tweens, T(), {1, 1, 1}, 0.5f, 10, 1);
    TransformTweens::ShakePosition(tweens, T(), 0.5f, 0.5f, 30);
    TransformTweens::ShakeRotation(tweens, T(), 0.5f, 40, 30, 90, true).SetEase(Ease::InOutSine);
    // Half-way through, everything must have moved; otherwise the checks for an unchanged end
    // would prove nothing.
    Run(2);
    EXPECT_NE(T().LocalScale(), Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_NE(T().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_GT(Quaternion::Angle(T().LocalRotation(), rotation), 1);
    Run(2);
    EXPECT_EQ(T().LocalScale(), Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(T().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(Quaternion::SameRotation(T().LocalRotation(), rotation));

    TransformTweens::ShakeScale(tweens, T(), 0.5f, 2, 30, 90, true);
    Run(4);
    EXPECT_EQ(T().LocalScale(), Vector3(0.7f, 0.7f, 0.7f));
}

TEST_F(TweenTransformTest, PathsRunInWorldOrLocalSpace) {
    TransformTweens::PathMove(tweens, T(), {{12, 0, 0}, {12, 2, 0}}, 0.5f);
    Run(4);
    EXPECT_TRUE(Vector3::Approximately(T().Position(), {12, 2, 0}));
    // Starts where the world path ended, at local (2, 2, 0). The first loop reaches the last point
    // and the second returns to that start.
    TransformTweens::PathMoveLocal(tweens, T(), {{0, 0, 1}, {0, 0, 2}}, 0.5f)
        .SetLoops(2, LoopType::Yoyo);
    Run(4);
    EXPECT_EQ(T().LocalPosition(), Vector3(0, 0, 2));
    Run(4);
    EXPECT_TRUE(Vector3::Approximately(T().LocalPosition(), {2, 2, 0}));
}

TEST_F(TweenTransformTest, EveryShortcutIsLinkedToTheObject) {
    // Holds a handle from each kind of shortcut, with both the vector and quaternion forms of
    // rotation. A new shortcut has to be added here to be covered.
    std::vector<TweenHandle> handles{
        TransformTweens::Move(tweens, T(), {1, 1, 1}, 1),
        TransformTweens::MoveLocal(tweens, T(), {1, 1, 1}, 1),
        TransformTweens::Rotate(tweens, T(), Vector3{0, 90, 0}, 1),
        TransformTweens::Rotate(tweens, T(), Quaternion::Identity(), 1),
        TransformTweens::RotateLocal(tweens, T(), Vector3{0, 90, 0}, 1),
        TransformTweens::RotateLocal(tweens, T(), Quaternion::Identity(), 1),
        TransformTweens::Scale(tweens, T(), 2, 1),
        TransformTweens::PunchScale(tweens, T(), {1, 1, 1}, 1),
        TransformTweens::ShakePosition(tweens, T(), 1, 1),
        TransformTweens::ShakeRotation(tweens, T(), 1, 1),
        TransformTweens::ShakeScale(tweens, T(), 1, 1),
        TransformTweens::PathMove(tweens, T(), {{1, 1, 1}}, 1),
        TransformTweens::PathMoveLocal(tweens, T(), {{1, 1, 1}}, 1),
    };
    // Belongs to the parent, so it must survive: killing by object does not reach up the
    // hierarchy.
    auto other = TransformTweens::Move(tweens, parent->GetTransform(), {0, 0, 0}, 1);
    Run(1);
    tweens.KillAllOf(object);
    for (const auto& handle : handles)
        EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(other.IsActive());
}

/// Component is not its first base, so `this` and the scene's Component* differ.
struct Mixin {
    virtual ~Mixin() = default;
    int extra = 0;
};
// The base order matters: with Mixin first, the Component part lies at a non-zero offset inside
// Pulser.
class Pulser : public Mixin, public Component {};

TEST_F(TweenTransformTest, TheSceneKillsTweensOwnedByAComponentWhenItIsDestroyed) {
    Pulser* pulser = object->AddComponent<Pulser>();
    // Makes sure the layout really differs before relying on it. The cast to void pointer is
    // needed because comparing the typed pointers would convert one to the other and find them
    // equal.
    ASSERT_NE(static_cast<const void*>(pulser), static_cast<const Component*>(pulser));
    TweenManager& sceneTweens = scene->Tweens();
    // Lasts 10 s, so it cannot end by itself during the few frames here. The kill action fails the
    // test if it runs, since an owner's destruction must end the tween silently.
    auto tween =
        sceneTweens.To<float>([] { return 0.0f; }, [](float) {}, 1, 10).SetOwner(pulser).OnKill([] {
            ADD_FAILURE() << "a silent kill ran the kill action";
        });
    Frame();
    EXPECT_TRUE(tween.IsActive());
    scene->Destroy(object);
    // The result is checked after another full frame, which gives the scene the chance to carry
    // out the destruction.
    Frame();
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace tuvelo::test
