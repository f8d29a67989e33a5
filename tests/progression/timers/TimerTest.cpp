/*
 * Drives a Timer frame by frame and compares the events it raises with the expected ones. The
 * fixture records starts, passed seconds with the time left, and finishes in three lists, which
 * tests clear when they care only about what follows. The argument of On sets a new length, while
 * On without one resumes a paused countdown.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "progression/timers/Timer.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class TimerTest : public test::SceneTest {
protected:
    TimerTest() {
        timer = scene->CreateObject("Timer")->AddComponent<Timer>();
        subs += timer->OnStart.Subscribe([this](float s) { starts.push_back(s); });
        subs += timer->OnPassedSecond.Subscribe(
            [this](int passed, float left) { seconds.emplace_back(passed, left); });
        subs += timer->OnFinish.Subscribe([this](int passed) { finishes.push_back(passed); });
    }
    // For 1.5 s this makes 90 + 6 = 96 frames, so about 1.6 s really pass.
    void RunFor(float s) {
        // A few frames over, so sums of 1/60 s never fall short of a whole second.
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 6; ++i)
            Frame();
    }

    Timer* timer = nullptr;
    std::vector<float> starts;
    std::vector<std::pair<int, float>> seconds;
    std::vector<int> finishes;
    // Declared after the lists, so the subscriptions are destroyed before the lists their handlers
    // write to.
    Subscriptions subs;
};

// A part of a second counts as a whole one at the end: after 3 s there is 0.5 s left, and the
// fourth second ends the countdown with 0 left instead of -0.5.
TEST_F(TimerTest, ACountdownRaisesEachSecondAndEndsOnTheLastPartOne) {
    timer->On(3.5f);
    EXPECT_TRUE(timer->IsOn());
    RunFor(4.1f);
    const std::vector<std::pair<int, float>> expected{{1, 2.5f}, {2, 1.5f}, {3, 0.5f}, {4, 0.0f}};
    EXPECT_EQ(seconds, expected);
    EXPECT_EQ(starts, std::vector<float>{3.5f});
    EXPECT_EQ(finishes, std::vector<int>{4});
    EXPECT_FALSE(timer->IsOn());
}

TEST_F(TimerTest, ZeroOrNegativeLengthsStartAndFinishAtOnce) {
    for (const float length : {0.0f, -5.0f}) {
        starts.clear();
        finishes.clear();
        // The forced reset and the cleared lists give the second length the same start as the
        // first.
        timer->ResetTimer(true);
        timer->On(length);
        EXPECT_EQ(starts.size(), 1u) << length;
        EXPECT_EQ(finishes, std::vector<int>{0}) << length;
        EXPECT_FALSE(timer->IsOn());
    }
}

TEST_F(TimerTest, APausedCountdownCountsTheSecondItWaitedOnWhenResumed) {
    timer->On(2.0f);
    RunFor(1.5f);
    timer->Pause();
    EXPECT_FALSE(timer->IsOn());
    RunFor(5.0f);  // nothing passes while paused
    EXPECT_EQ(seconds.size(), 1u);
    // No frame runs between this call and the checks, so second 2 is counted within On itself, and
    // with a length of 2 that also finishes the countdown.
    timer->On();
    const std::vector<std::pair<int, float>> expected{{1, 1.0f}, {2, 0.0f}};
    EXPECT_EQ(seconds, expected);
    EXPECT_EQ(finishes, std::vector<int>{2});
    EXPECT_EQ(starts.size(), 1u);  // a resume is no new start
}

// At two passed seconds the unforced reset changes nothing. The forced one sets them to 0 and
// stops the timer, so two more seconds add no event.
TEST_F(TimerTest, ResetWithoutForceLeavesARunningCountdownAlone) {
    timer->On(10.0f);
    RunFor(2.0f);
    timer->ResetTimer(false);
    EXPECT_EQ(timer->PassedSeconds(), 2);
    timer->ResetTimer(true);
    EXPECT_EQ(timer->PassedSeconds(), 0);
    EXPECT_FALSE(timer->IsOn());
    RunFor(2.0f);
    EXPECT_EQ(seconds.size(), 2u);
}

// At 40 of 60 s there are 20 left. Adding 2.5 s shows 20, 21 and 22 while the passed seconds stay
// at 40; then the countdown starts again from 0 with the full 62.5 s, not with the 22.5 s that
// were left.
TEST_F(TimerTest, AddTimeShowsEachAddedSecondThenStartsOverLonger) {
    timer->On(60.0f);
    // Each one-second wait ends on the first frame past it, so 40 of them take a little longer.
    while (timer->PassedSeconds() < 40)
        Frame();
    seconds.clear();
    timer->AddTime(2.5f);
    RunFor(0.2f);
    ASSERT_GE(seconds.size(), 3u);
    EXPECT_EQ(seconds[0], std::make_pair(40, 20.0f));
    EXPECT_EQ(seconds[1], std::make_pair(40, 21.0f));
    EXPECT_EQ(seconds[2], std::make_pair(40, 22.0f));
    EXPECT_FLOAT_EQ(timer->countDownSeconds, 62.5f);
    EXPECT_EQ(timer->PassedSeconds(), 0);
    EXPECT_TRUE(timer->IsOn());
    EXPECT_EQ(starts.back(), 62.5f);
}

// About 29 s remain when the fast run begins, yet a little over 2 s of frames finish it. The
// passed seconds may end above the length.
TEST_F(TimerTest, CountDownFasterRunsThePassedSecondsToTheLength) {
    timer->On(30.0f);
    RunFor(1.0f);
    timer->CountDownFaster();
    RunFor(2.1f);
    EXPECT_GE(timer->PassedSeconds(), 30);
    EXPECT_FALSE(timer->IsOn());
}

}  // namespace
}  // namespace tuvelo
