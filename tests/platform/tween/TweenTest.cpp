/*
 * Follows tweens through time, actions and loops, stepping them by hand and comparing the animated
 * value and the order of logged actions. A tween waits out its delay, reads its start value, plays
 * its rounds and then completes and is killed; the tests stop at chosen steps along that path.
 * Pausing, killing or completing cuts in between steps or from inside an action. With steps of
 * 0.125 s the expected values can be worked out by counting steps, eight to a second.
 */
#include "TweenFixture.h"
#include "platform/tween/Tween.h"

namespace tuvelo::test {
namespace {

using TweenTimingTest = TweenFixture;
using TweenCallbacksTest = TweenFixture;
using TweenLoopsTest = TweenFixture;

// Seven steps leave the tween active at 0.875 s. The eighth must land on the target itself, hence
// the exact comparison there.
TEST_F(TweenTimingTest, ReachesHalfAtHalfTimeAndEndsExactlyAtTheEnd) {
    auto tween = Tween01(10, 1);
    Run(4);
    EXPECT_FLOAT_EQ(value, 5);
    Run(3);
    EXPECT_TRUE(tween.IsActive());
    Run(1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.IsActive());
}

// No ease is set, so the default applies: at half time OutQuad gives 1 - 0.5 * 0.5 = 0.75.
TEST_F(TweenTimingTest, TheDefaultEaseIsOutQuad) {
    tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1);
    Run(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// The start is read when the delay ends, not when the tween is made. Four more steps are half the
// duration, so the value is 4 + (10 - 4) / 2 = 7; a start of 0 would give 5.
TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayIsOver) {
    Tween01(10, 1).SetDelay(0.5f);
    Run(2);
    EXPECT_EQ(value, 0);
    value = 4;  // someone else moved it while the tween waited
    Run(2);     // the delay ends exactly here: start read, no time played yet
    EXPECT_EQ(value, 4);
    Run(4);
    EXPECT_FLOAT_EQ(value, 7);
}

// A step of 0.5 s spends 0.25 s on the delay and must play the other 0.25 s at once.
TEST_F(TweenTimingTest, TimeLeftOverFromTheDelayIsPlayed) {
    Tween01(1, 1).SetDelay(0.25f);
    tweens.Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// The first argument of Step is scaled time, the second unscaled. SetUpdate(true) picks the
// second, so four steps of 0.125 s move that tween to 0.5 while the other gets no time.
TEST_F(TweenTimingTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesRun) {
    float unscaled = 0;
    Tween01(1, 1);
    tweens.To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    for (int i = 0; i < 4; ++i)
        tweens.Step(0, kStep);
    EXPECT_EQ(value, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// The four paused steps count neither towards the value nor towards Elapsed: two steps before and
// two after make 0.5 s.
TEST_F(TweenTimingTest, PausedTweensKeepTheirPlaceUntilPlayed) {
    auto tween = Tween01(1, 1);
    Run(2);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Run(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Run(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

// A duration of 0 must not be divided by: the first step goes straight to the target and
// completes.
TEST_F(TweenTimingTest, ZeroDurationEndsOnItsFirstStep) {
    auto tween = Tween01(3, 0).OnComplete(Note("complete"));
    Run(1);
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(TweenTimingTest, RelativeTargetIsAnOffsetFromTheStart) {
    value = 2;
    Tween01(3, 1).SetRelative();
    Run(8);
    EXPECT_EQ(value, 5);
}

// The delay lasts two steps. The second one ends it with no time left over, which still gives
// start and a first update. Steps three and four update again, and the fourth also completes and
// kills, hence three updates.
TEST_F(TweenCallbacksTest, StartAfterDelayThenUpdatesThenCompleteThenKill) {
    Tween01(1, 0.25f)
        .SetDelay(0.25f)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Run(1);
    EXPECT_TRUE(calls.empty());
    Run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "update", "complete",
                                               "kill"}));
}

// Killing leaves the value at 0.25 and skips completion. A second Kill finds the tween dead and
// must not log again.
TEST_F(TweenCallbacksTest, KillStopsWhereItIsAndRunsOnlyTheKillAction) {
    auto tween = Tween01(1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(2);
    tween.Kill();
    Run(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    tween.Kill();
    EXPECT_EQ(calls.size(), 1u);
}

// Both ways jump from 0.125 to the target and run completion before the kill action. Value and log
// are reset because the loop runs twice on one fixture.
TEST_F(TweenCallbacksTest, CompleteAndKillWithCompleteJumpToTheEnd) {
    for (bool viaKill : {false, true}) {
        value = 0;
        calls.clear();
        auto tween = Tween01(1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
        Run(1);
        if (viaKill) {
            tween.Kill(true);
        } else {
            tween.Complete();
        }
        EXPECT_EQ(value, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    }
}

// No step has run, so Complete must first start the tween and read its start value. The relative
// target then becomes 2 + 1 = 3, and the start action comes before completion.
TEST_F(TweenCallbacksTest, CompletingDuringTheDelayStartsItFirst) {
    value = 2;
    auto tween =
        Tween01(1, 1).SetRelative().SetDelay(5).OnStart(Note("start")).OnComplete(Note("complete"));
    tween.Complete();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

// The handle is declared first so that the action can capture it by reference. The second update
// sees 0.25 and kills, so no third update and no completion follow.
TEST_F(TweenCallbacksTest, ATweenMayKillItselfFromItsOwnActions) {
    TweenHandle tween;
    tween = Tween01(1, 1)
                .OnUpdate([&] {
                    calls.push_back("update");
                    if (value >= 0.25f)
                        tween.Kill();
                })
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
    Run(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "kill"}));
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// Complete and Kill(true) are called while the tween is already completing. Neither may run
// completion again, or it would recurse, and the kill action still follows once.
TEST_F(TweenCallbacksTest, CompletingItselfFromItsCompletionEndsOnce) {
    TweenHandle tween;
    tween = Tween01(1, 0.25f)
                .OnComplete([&] {
                    calls.push_back("complete");
                    tween.Complete();
                    tween.Kill(true);
                })
                .OnKill(Note("kill"));
    Run(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

// The new action takes over from the next step, while the old one finishes its call.
TEST_F(TweenCallbacksTest, AnActionMayReplaceItselfWhileRunning) {
    TweenHandle tween;
    tween = Tween01(1, 1).OnUpdate([&] {
        calls.push_back("first");
        tween.OnUpdate(Note("second"));
    });
    Run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenCallbacksTest, AKillActionMayStartAnotherTween) {
    // A looping pulse that, when killed, fades its image out.
    float colour = 1;
    // The kill action adds a tween after the pulse has ended, so the active count of 1 is the
    // fade. One step is half of its 0.25 s.
    auto pulse = Tween01(1, 1).SetLoops(-1, LoopType::Yoyo).OnKill([&] {
        tweens.To<float>([&] { return colour; }, [&](float v) { colour = v; }, 0, 0.25f)
            .SetEase(Ease::Linear);
    });
    Run(2);
    pulse.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Run(1);
    EXPECT_FLOAT_EQ(colour, 0.5f);
    Run(1);
    EXPECT_EQ(colour, 0);
}

// Twelve steps are 1.5 rounds and eighteen are 2.25. After the third round the value stays at 1
// rather than going back to 0, and completion runs once for the whole tween, not once a round.
TEST_F(TweenLoopsTest, RestartPlaysEachRoundFromTheStart) {
    Tween01(1, 1).SetLoops(3).OnComplete(Note("complete"));
    Run(12);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Run(6);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Run(6);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Ten steps are a quarter into the second round, so 1 - 0.25 = 0.75. An even number of rounds ends
// at the start value, 0.
TEST_F(TweenLoopsTest, YoyoComesBackTheWayItWent) {
    auto tween = Tween01(1, 1).SetLoops(2, LoopType::Yoyo);
    Run(10);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(6);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(tween.IsActive());
}

// The way back runs the same curve in reverse: the ease is taken at 1 - 0.25 = 0.75, giving
// 0.5625. Easing the way back afresh would give 1 - 0.0625 = 0.9375.
TEST_F(TweenLoopsTest, YoyoMirrorsTheEaseOnTheWayBack) {
    tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 1)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Run(10);  // a quarter of the way back
    EXPECT_FLOAT_EQ(value, Evaluate(Ease::InQuad, 0.75f));
}

// Each round begins where the last one ended, so 1.5 rounds give 1 + 0.5 and three give 3.
TEST_F(TweenLoopsTest, IncrementalAddsTheChangeEachRound) {
    Tween01(1, 1).SetLoops(3, LoopType::Incremental);
    Run(12);
    EXPECT_FLOAT_EQ(value, 1.5f);
    Run(12);
    EXPECT_EQ(value, 3);
}

// A step of 3.25 s crosses three rounds and plays 0.25 of the fourth. The next one overshoots the
// end, where the value must stop at 1.
TEST_F(TweenLoopsTest, OneLongStepCanCrossSeveralRounds) {
    Tween01(1, 1).SetLoops(5).OnComplete(Note("complete"));
    tweens.Step(3.25f, 3.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tweens.Step(10, 10);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

// An endless tween has no last round, so Complete has to choose the end itself: the target, with
// completion and kill each run once.
TEST_F(TweenLoopsTest, CompletingAnEndlessLoopEndsAtItsEndValue) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        calls.clear();
        auto tween =
            Tween01(1, 1).SetLoops(-1, type).OnComplete(Note("complete")).OnKill(Note("kill"));
        Run(13);  // in the second round, on yoyo's way back
        EXPECT_TRUE(tween.IsActive());
        tween.Complete();
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    }
}

// 1000 steps are 125 s or 250 rounds. Elapsed adds up over all rounds instead of restarting with
// each.
TEST_F(TweenLoopsTest, EndlessLoopsRunOnAndNeverComplete) {
    auto tween = Tween01(1, 0.5f).SetLoops(-1).OnComplete(Note("complete"));
    Run(1000);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(tween.Elapsed(), 125);
}

}  // namespace
}  // namespace tuvelo::test
