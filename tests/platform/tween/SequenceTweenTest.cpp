/*
 * Tests sequences, which place tweens, callbacks and pauses on one timeline and drive them
 * together. Each test builds a chain, steps the fixture's manager with Run and compares driven
 * floats or the recorded calls with what the timeline should have reached. The expected values
 * correspond to frames of 0.125 s, so Run(4) is half a second. Nested tweens are made by the same
 * manager and handed over by handle before either side has started.
 */
#include "TweenFixture.h"
#include "platform/tween/SequenceTween.h"

namespace tuvelo::test {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // Linear easing makes the expected values simple fractions of elapsed time. The target is
    // captured by reference and must outlive the tween. Without being added to a sequence, the
    // tween runs on its own.
    TweenHandle Drive(float& target, float to, float duration) {
        return tweens
            .To<float>([&target] { return target; }, [&target](float v) { target = v; }, to,
                       duration)
            .SetEase(Ease::Linear);
    }

    float a = 0, b = 0;
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnother) {
    auto sequence = tweens.Sequence().Append(Drive(a, 1, 0.5f)).Append(Drive(b, 1, 0.5f));
    Run(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    Run(3);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
    Run(3);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinedTweensPlayWithThePreviousOne) {
    // Join starts value together with b at 1 s, not with a. After 1.25 s, b is 0.25/0.5 = half
    // done and value a quarter.
    tweens.Sequence().Append(Drive(a, 1, 1)).Append(Drive(b, 1, 0.5f)).Join(Drive(value, 1, 1));
    Run(10);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, InsertedTweensStartAtTheirTimeAndReadTheirStartThen) {
    // Both drive `a`: the later one starts from where the first one left it.
    tweens.Sequence().Insert(0, Drive(a, 1, 0.5f)).Insert(0.5f, Drive(a, 3, 0.5f));
    Run(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // At 0.75 s the second tween is half-way from 1 to 3, giving 2. Had it read its start when
    // created, it would run from 0 and give 1.5.
    Run(4);
    EXPECT_FLOAT_EQ(a, 2);
    Run(2);
    EXPECT_EQ(a, 3);
}

TEST_F(SequenceTest, CallbacksFireWhenTheTimelinePassesThem) {
    auto sequence = tweens.Sequence();
    for (float at : {0.0f, 0.5f, 1.0f, 1.5f}) {
        // The loop variable is captured by value, since the lambda runs long after the loop has
        // ended. Cutting the text to three characters turns "0.500000" into "0.5".
        sequence.InsertCallback(at,
                                [this, at] { calls.push_back(std::to_string(at).substr(0, 3)); });
    }
    sequence.OnComplete(Note("complete"));
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"0.0"});
    Run(3);
    EXPECT_EQ(calls.size(), 2u);
    // Twelve frames reach 1.5 s, where the last callback also ends the timeline, so it fires
    // before the completion.
    Run(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"0.0", "0.5", "1.0", "1.5", "complete"}));
}

TEST_F(SequenceTest, IntervalsAndAppendedCallbacksMoveLaterPartsBack) {
    tweens.Sequence()
        .Append(Drive(a, 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(Note("after interval"))
        .Append(Drive(b, 1, 0.25f))
        .PrependInterval(0.5f);
    // Prepending moves everything already added by 0.5 s: a runs from 0.5 to 0.75, the callback
    // sits at 1.0 and b runs from 1.0 to 1.25.
    Run(4);
    EXPECT_EQ(a, 0);
    Run(2);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(calls.empty());
    Run(2);
    EXPECT_EQ(calls, std::vector<std::string>{"after interval"});
    EXPECT_EQ(b, 0);
    Run(2);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, NestedActionsFireAtTheirTimesAndKillActionsWhenTheSequenceDies) {
    auto first = Drive(a, 1, 0.25f)
                     .OnStart(Note("first start"))
                     .OnComplete(Note("first complete"))
                     .OnKill(Note("first kill"));
    auto second =
        Drive(b, 1, 0.25f).OnStart(Note("second start")).OnComplete(Note("second complete"));
    tweens.Sequence()
        .Append(first)
        .Append(second)
        .OnStart(Note("start"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "first start"}));
    Run(3);
    // A nested tween completes at its own end, but its kill action waits until the sequence dies
    // and comes just before the sequence's own.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "first start", "first complete", "second start",
                                        "second complete", "complete", "first kill", "kill"}));
}

TEST_F(SequenceTest, NestedUpdatesFireWhileTheTimelineIsInsideThem) {
    int updates = 0;
    tweens.Sequence().AppendInterval(0.25f).Append(Drive(a, 1, 0.5f).OnUpdate([&] { ++updates; }));
    Run(1);
    EXPECT_EQ(updates, 0);
    Run(5);  // from its start at 0.25 s to its end
    // The frames at 0.25, 0.375, 0.5, 0.625 and 0.75 s count, including both ends.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, ANestedCompletionMayStartANewTween) {
    // A shake whose end turns the value back: the follow-up runs on its own.
    TweenHandle followUp;
    tweens.Sequence()
        .Append(Drive(a, 2, 0.25f).OnComplete([&] { followUp = Drive(a, 0, 0.25f); }))
        .AppendInterval(1);
    // The first tween ends at 0.25 s and its action creates a tween while the manager is stepping.
    // The interval keeps the sequence alive meanwhile.
    Run(2);
    EXPECT_TRUE(followUp.IsActive());
    Run(2);
    EXPECT_EQ(a, 0);
}

TEST_F(SequenceTest, KillingTheSequenceFromANestedActionStopsEverything) {
    // Declared before the chain so that the lambda can refer to it; the handle is filled in before
    // the first frame runs.
    SequenceHandle sequence;
    sequence = tweens.Sequence()
                   .Append(Drive(a, 1, 0.25f).OnComplete([&] { sequence.Kill(); }))
                   .Append(Drive(b, 1, 0.25f).OnStart(Note("second start")))
                   .OnComplete(Note("complete"))
                   .OnKill(Note("kill"));
    Run(8);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Neither the second tween's start nor the completion appears: the kill takes effect within
    // the same step.
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

TEST_F(SequenceTest, RestartLoopsReplayNestedTweensAndCallbacks) {
    int ticks = 0;
    tweens.Sequence()
        .Append(Drive(a, 1, 0.5f))
        .AppendCallback([&] { ++ticks; })
        .Append(Drive(a, 0, 0.5f))
        .SetLoops(3)
        .OnComplete(Note("complete"));
    // Ten frames are 1.25 s and a round lasts 1 s, so a is half-way up again. The tick callback
    // lies at 0.5 s in a round and has run only once.
    Run(10);  // a quarter into the second round
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(ticks, 1);
    Run(14);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    tweens.Sequence()
        .Append(Drive(a, 1, 0.5f))
        .Append(Drive(b, 1, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Run(12);  // half-way back: the second tween is undone, the first untouched
    EXPECT_EQ(b, 0);
    EXPECT_EQ(a, 1);
    // At 1.75 s the timeline has run back to 0.25 s, half-way through the first tween.
    Run(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(2);
    EXPECT_EQ(a, 0);
}

TEST_F(SequenceTest, EndlessSequencesCompleteAtTheirEnd) {
    auto sequence =
        tweens.Sequence().Append(Drive(a, 1, 0.5f)).Append(Drive(a, 0.5f, 0.5f)).SetLoops(-1);
    Run(50);
    EXPECT_TRUE(sequence.IsActive());
    sequence.OnComplete(Note("complete"));
    // With endless loops there is no last round, so completing goes to the end of the timeline,
    // where a is 0.5. The action added after the start still runs.
    sequence.Complete();
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, HundredAppendedStepsPlayInOrder) {
    auto sequence = tweens.Sequence().Append(Drive(a, 5, 1.5f));
    for (int i = 0; i < 100; ++i)
        sequence.Append(Drive(b, i % 2 == 0 ? 0.7f : 1.0f, 0.5f));
    // 1.5 s plus 100 steps of 0.5 s. The last index, 99, is odd, so b must finish at 1.0.
    EXPECT_FLOAT_EQ(sequence.Duration(), 51.5f);
    Run(12 + 4);  // the move and the first step
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0.7f);
    Run(4 * 99);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, DelayAndDelaysOfNestedTweensShiftTheirStart) {
    tweens.Sequence()
        .Append(Drive(a, 1, 0.25f).SetDelay(0.25f))
        .SetDelay(0.5f)
        .OnStart(Note("start"));
    Run(3);
    EXPECT_TRUE(calls.empty());
    // After 0.625 s the sequence is 0.125 s past its own delay and has started, but the nested
    // delay of 0.25 s still holds a at 0. The tween ends at 0.5 + 0.25 + 0.25 = 1 s.
    Run(2);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_EQ(a, 0);
    Run(3);
    EXPECT_EQ(a, 1);
}

TEST_F(SequenceTest, ATweenInASequenceIsDrivenByTheSequenceOnly) {
    auto nested = Drive(a, 1, 1);
    auto sequence = tweens.Sequence().AppendInterval(0.5f).Append(nested);
    // Dev mode is global, so it is switched on just for the two refused calls and off again
    // afterwards.
    Log::SetDevMode(true);
    LogCapture log;
    nested.Kill();
    nested.Pause();
    Log::SetDevMode(false);
    EXPECT_TRUE(log.Contains("driven by its sequence"));
    Run(4);
    EXPECT_EQ(a, 0);
    // Kill and Pause on the nested handle changed nothing. Its playing state follows the sequence,
    // as the pause below shows.
    EXPECT_TRUE(nested.IsActive());
    EXPECT_TRUE(nested.IsPlaying());
    sequence.Pause();
    EXPECT_FALSE(nested.IsPlaying());
    sequence.Play();
    Run(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // The nested tween is not counted separately.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(SequenceTest, AddingToAStartedSequenceOrAStartedTweenIsRefused) {
    auto started = Drive(b, 1, 1);
    auto sequence = tweens.Sequence().Append(Drive(a, 1, 1));
    Run(1);
    LogCapture log;
    sequence.Append(Drive(value, 1, 1));
    EXPECT_TRUE(log.Contains("already started"));
    // Cleared so that the next check cannot match the first refusal's message.
    log.Clear();
    tweens.Sequence().Append(started);
    EXPECT_TRUE(log.Contains("the tween to add already started"));
    // Still 1 s: the refused tween did not lengthen the sequence.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);
}

TEST_F(SequenceTest, AnEndlessTweenInsideASequencePlaysOnce) {
    LogCapture log;
    auto sequence = tweens.Sequence().Append(Drive(a, 1, 0.5f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("endless loop inside a sequence plays once"));
    // One pass of 0.5 s takes four frames; an endless child would leave the sequence without an
    // end.
    Run(4);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, SequencesNest) {
    auto inner = tweens.Sequence().Append(Drive(a, 1, 0.25f)).AppendCallback(Note("inner"));
    tweens.Sequence().AppendInterval(0.25f).Append(inner).Append(Drive(b, 1, 0.25f)).SetLoops(2);
    // A round takes three parts of 0.25 s, six frames. After four frames the inner sequence has
    // just ended, which fires its callback.
    Run(4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"inner"});
    Run(5);  // second round: inner rewound and half replayed
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "inner"}));
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace tuvelo::test
