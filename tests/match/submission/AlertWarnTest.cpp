/*
 * Tests the last stretch of an idle match: the alert panel that counts down and ends the match,
 * the digits it shows, and the switch-off when play is left. The panel tests raise the alert by
 * hand, so they need not wait for the idle time to run out; the last test lets a real Executive
 * raise it. Time is stepped around the panel's five seconds.
 */
#include "core/GameManager.h"
#include "match/submission/AlertWarn.h"
#include "match/submission/Executive.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

class AlertWarnTest : public ::testing::Test {
protected:
    AlertWarnTest() {
        GameObject* panel = match.GetScene().CreateObject("alert panel");
        group = panel->AddComponent<CanvasGroup>();
        group->alpha = 0;
        alert = panel->AddComponent<AlertWarn>();
        alert->canvasGroup = group;
        alert->text = match.GetScene().CreateObject("blink", panel)->AddComponent<Image>();
        alert->second = match.GetScene().CreateObject("s", panel)->AddComponent<Text>();
        alert->milliSecond = match.GetScene().CreateObject("ms", panel)->AddComponent<Text>();
        alert->alertDuration = 5;
        // The match must be in play, since a time-out in another state ends nothing.
        match.Enter(AppState::PLAY);
    }

    test::MatchScene match;
    CanvasGroup* group = nullptr;
    AlertWarn* alert = nullptr;
};

TEST_F(AlertWarnTest, CountsDownThenWhistlesAndEndsTheMatch) {
    Executive::AlertStateChange.Raise(true);
    // Of the 5 s, 4.5 are left, so the seconds read "04": they are cut off, not rounded.
    match.RunFor(0.5f);
    EXPECT_EQ(alert->second->text, "04");
    EXPECT_EQ(alert->milliSecond->text.size(), 3u);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the panel is in after 0.4 s";
    // 5.15 s in all, just past the end of the countdown.
    match.RunFor(4.65f);
    EXPECT_EQ(match.Manager().State, AppState::WIN);
    EXPECT_EQ(alert->second->text, "00");
    EXPECT_EQ(alert->milliSecond->text, "000");
    EXPECT_EQ(match.Plays("whistle"), 1u);
}

TEST_F(AlertWarnTest, AnOffReportFadesThePanelAndNoTimeOutFollows) {
    Executive::AlertStateChange.Raise(true);
    match.RunFor(2.0f);
    Executive::AlertStateChange.Raise(false);
    match.RunFor(1.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // 8.1 s after the alert began, well past the 5 s at which it would have ended the match.
    match.RunFor(5.0f);
    EXPECT_EQ(match.Manager().State, AppState::PLAY);
    EXPECT_EQ(match.Plays("whistle"), 0u);
}

TEST_F(AlertWarnTest, ATimeOutOutsidePlayEndsNothing) {
    Executive::AlertStateChange.Raise(true);
    // The countdown is already running when the state changes, so this checks the state at the
    // time-out, not at the start.
    match.Manager().ChangeStateTo(AppState::END_MENU);
    match.RunFor(6.0f);
    EXPECT_EQ(match.Manager().State, AppState::END_MENU) << "no second win from another screen";
}

TEST(AlertWarnDigits, SecondsInTwoDigitsMillisecondsInThree) {
    const std::pair<int, const char*> seconds[] = {{0, "00"}, {4, "04"}, {10, "10"}, {59, "59"}};
    for (auto [n, text] : seconds)
        EXPECT_EQ(AlertWarn::SecondsText(n), text);
    // The values lie on both sides of 10 and 100, where the number of leading zeros changes.
    const std::pair<int, const char*> millis[] = {{0, "000"},   {7, "007"},  {9, "009"},
                                                  {10, "010"},  {42, "042"}, {99, "099"},
                                                  {100, "100"}, {999, "999"}};
    for (auto [n, text] : millis)
        EXPECT_EQ(AlertWarn::MillisecondsText(n), text) << n;
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

TEST(ExecutiveAlert, LeavingPlaySwitchesTheAlertOff) {
    test::MatchScene match;
    Executive* executive = nullptr;
    {
        Scene::Build build(match.GetScene());
        executive = match.GetScene().CreateObject("Executive")->AddComponent<Executive>();
        // Short, so that 1.5 s of play without activity are enough to raise the alert.
        executive->allowedNoActiveDuration = 1;
    }
    std::vector<bool> reports;
    // Declared after the vector it fills, so it is destroyed before it.
    Subscription s = Executive::AlertStateChange.Subscribe([&](bool on) { reports.push_back(on); });
    match.Enter(AppState::PLAY);
    match.RunFor(1.5f);
    ASSERT_EQ(reports, (std::vector<bool>{true}));
    // Leaving play must report the change as well as clear the flag, because listeners such as the
    // panel learn of it through the event.
    match.Enter(AppState::PAUSE);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(executive->AlertActivated());
}

}  // namespace
}  // namespace tuvelo
