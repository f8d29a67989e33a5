/*
 * Steps a manager by hand to check which tweens move, which are killed and which are counted, how
 * handles behave once their tween or manager is gone, and how typed values are interpolated.
 * Tweens write into locals captured by reference, and the tests read those locals, the handles and
 * the log of notes between steps. A default step is 0.125 s, so eight make one second and linear
 * results are exact fractions. The suite names are aliases of one fixture, so each test begins
 * with a fresh manager and an empty log.
 */
#include <memory>

#include "TweenFixture.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo::test {
namespace {

using TweenManagerTest = TweenFixture;
using TweenHandleTest = TweenFixture;
using TweenValueTest = TweenFixture;

// The first tween ends in step one and makes the follower from its completion action. The follower
// must not move within that step, so second is still 0, not 10. The next step plays an eighth of
// the way from 10 to 20, giving 11.25.
TEST_F(TweenManagerTest, ATweenMadeDuringAStepStartsOnTheNextStep) {
    float second = 0;
    TweenHandle follower;
    Tween01(1, 0.125f).OnComplete([&] {
        follower =
            tweens.FromTo<float>([&](float v) { second = v; }, 10, 20, 1).SetEase(Ease::Linear);
    });
    Run(1);
    EXPECT_TRUE(follower.IsActive());
    EXPECT_EQ(second, 0);
    Run(1);
    EXPECT_FLOAT_EQ(second, 11.25f);
}

// The killer is made first and so is stepped first. It ends in step one and kills the victim
// before the victim's turn, so other never leaves 0. The action reads victim by reference, which
// lets it be assigned after the action is set.
TEST_F(TweenManagerTest, ATweenKilledByAnEarlierOneInTheSameStepDoesNotMove) {
    float other = 0;
    TweenHandle victim;
    Tween01(1, 0.125f).OnComplete([&] { victim.Kill(); });
    victim = tweens.FromTo<float>([&](float v) { other = v; }, 0, 1, 1).SetEase(Ease::Linear);
    Run(2);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(victim.IsActive());
}

// An object matches whether it was given by SetOwner or by SetLink. The kill actions are skipped,
// unlike with Kill on a handle, so the log stays empty, and the tween of the stranger is the one
// left.
TEST_F(TweenManagerTest, KillAllOfKillsOwnedAndLinkedTweensSilently) {
    int owner = 0, target = 0, stranger = 0;
    auto owned = Tween01().SetOwner(&owner).OnComplete(Note("owned")).OnKill(Note("owned kill"));
    auto linked = Tween01().SetLink(&target).OnKill(Note("linked kill"));
    auto other = Tween01().SetOwner(&stranger).OnKill(Note("other kill"));
    Run(1);
    tweens.KillAllOf(&owner);
    tweens.KillAllOf(&target);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_TRUE(calls.empty());
}

// No step runs before the kill, so tweens still waiting for their first step must be found as
// well. The sequence has no link of its own: it dies because it holds a linked tween. The four
// steps afterwards show that nothing was left behind to write inner.
TEST_F(TweenManagerTest, KillAllOfReachesTweensNotYetSteppedAndSequencesHoldingOne) {
    int object = 0;
    float inner = 0;
    auto fresh = Tween01().SetLink(&object);
    auto nested = tweens.FromTo<float>([&](float v) { inner = v; }, 0, 1, 1).SetLink(&object);
    auto sequence = tweens.Sequence().Append(nested).OnKill(Note("sequence kill"));
    tweens.KillAllOf(&object);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(nested.IsActive());
    Run(4);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The kill arrives in the middle of step one and matches the tween whose action is running as well
// as its sibling. The second step then runs over what remains, and the sibling's kill action stays
// silent.
TEST_F(TweenManagerTest, KillAllOfFromInsideAnActionIsSafe) {
    int owner = 0;
    Tween01(1, 0.125f).SetOwner(&owner).OnComplete([&] { tweens.KillAllOf(&owner); });
    auto sibling = Tween01().SetOwner(&owner).OnKill(Note("sibling kill"));
    Run(2);
    EXPECT_FALSE(sibling.IsActive());
    EXPECT_TRUE(calls.empty());
}

// One tween has been stepped and the empty sequence has not, so both stages of a tween's life are
// cleared.
TEST_F(TweenManagerTest, ClearKillsEverythingSilently) {
    auto a = Tween01().OnKill(Note("kill"));
    Run(1);
    auto b = tweens.Sequence().OnKill(Note("kill"));
    tweens.Clear();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(calls.empty());
}

// The sequence counts as one and its two children not at all, so with the lone tween the count is
// 2. After one second the lone tween is done, while the sequence, two seconds long, is halfway.
TEST_F(TweenManagerTest, ActiveCountCountsTopLevelTweensOnly) {
    tweens.SetCapacity(250, 250);
    auto sequence = tweens.Sequence().Append(Tween01()).Append(Tween01());
    Tween01();
    EXPECT_EQ(tweens.ActiveCount(), 2);
    Run(8);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// Calls on an empty handle do nothing. After two steps the 0.25 s tween has ended, yet Exists
// stays true while IsActive is false and Elapsed reads 0. Setters on the ended tween are ignored:
// it neither loops again nor logs "again".
TEST_F(TweenHandleTest, AHandleStaysSafeAfterItsTweenDied) {
    TweenHandle empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
    empty.Complete();

    auto tween = Tween01(1, 0.25f).OnKill(Note("kill"));
    Run(2);
    EXPECT_TRUE(tween.Exists());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0);
    tween.SetEase(Ease::OutBack).SetLoops(-1).OnKill(Note("again")).Play();
    tween.Kill();
    tween.Complete();
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

// The inner scope destroys the manager while its tween is active. The handle must then report
// inactive and accept Kill without reaching into the dead manager.
TEST_F(TweenHandleTest, AHandleOutlivesItsManager) {
    TweenHandle tween;
    {
        TweenManager other;
        tween = other.FromTo<float>([](float) {}, 0, 1, 1);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
}

// One step uses 0.125 s of a one-second delay. Waiting counts as playing, but Elapsed leaves the
// delay out.
TEST_F(TweenHandleTest, IsPlayingHoldsDuringTheDelay) {
    auto tween = Tween01().SetDelay(1);
    Run(1);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Elapsed(), 0);
}

// At 0.375 the int is 3 + 0.375 * 10 = 6.75 and is rounded, not cut. Alpha goes from 1 to 0, so it
// is 0.625. The end values are compared exactly.
TEST_F(TweenValueTest, IntVectorAndColourTweensInterpolate) {
    int count = 3;
    Vector3 position{0, 0, 0};
    Color colour = Color::Black();
    tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 13, 1).SetEase(Ease::Linear);
    tweens.To<Vector3>([&] { return position; }, [&](Vector3 v) { position = v; }, {2, 4, -8}, 1)
        .SetEase(Ease::Linear);
    tweens.To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::Clear(), 1)
        .SetEase(Ease::Linear);
    Run(3);               // 0.375 of the way
    EXPECT_EQ(count, 7);  // 6.75 rounds to 7
    EXPECT_TRUE(Vector3::Approximately(position, {0.75f, 1.5f, -3}));
    EXPECT_FLOAT_EQ(colour.a, 0.625f);
    Run(5);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(position, Vector3(2, 4, -8));
    EXPECT_EQ(colour, Color::Clear());
}

TEST_F(TweenValueTest, QuaternionTweensSlerp) {
    Quaternion rotation = Quaternion::Identity();
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    tweens.To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, target, 1)
        .SetEase(Ease::Linear);
    Run(4);
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Identity()), 45, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(rotation, target), 45, 1e-3);
    Run(4);
    EXPECT_TRUE(Quaternion::SameRotation(rotation, target));
}

// From 350 to 10 degrees the short way is 20 degrees through 360, so halfway is the identity; the
// long way would be at 180.
TEST_F(TweenValueTest, EulerRotationTurnsTheShortestWayByDefault) {
    Quaternion rotation = Quaternion::Euler(0, 350, 0);
    tweens.Rotate([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, {0, 10, 0}, 1)
        .SetEase(Ease::Linear);
    Run(4);
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Identity()));
    Run(4);
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Euler(0, 10, 0)));
}

// Each step turns 720 / 8 = 90 degrees. Four steps make a full turn, which is the identity again,
// and the fifth stands at 450, the same rotation as 90.
TEST_F(TweenValueTest, EulerRotationMayTurnBeyond360Degrees) {
    Quaternion rotation = Quaternion::Identity();
    tweens
        .Rotate([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, {0, 720, 0}, 1,
                RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    Run(1);  // 90 degrees
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Euler(0, 90, 0)));
    Run(1);  // 180 degrees: the shortest way would never get here
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Euler(0, 180, 0)));
    Run(2);
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Identity()));
    Run(1);
    EXPECT_TRUE(Quaternion::SameRotation(rotation, Quaternion::Euler(0, 90, 0)));
}

}  // namespace
}  // namespace tuvelo::test
