/*
 * Tests a daily reward whose clock is a variable of the fixture, so days can pass, be skipped or
 * run backwards within one test. The last claim and the streak are kept in a settings store that
 * every DailyReward of a test shares. Each test sets the day before it asks for a reward.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "progression/chests/DailyReward.h"

namespace tuvelo {
namespace {

class DailyRewardTest : public ::testing::Test {
protected:
    // The clock reads `today` anew at each call, so a later SetToday also moves the day for
    // rewards already made. Making a second one stands for a restart, since only the store carries
    // over.
    DailyReward Make() {
        return DailyReward(store, {10, 20, 30}, [this] { return today; });
    }
    void SetToday(const char* text) { ASSERT_TRUE(CalendarDay::Parse(text, today)); }

    MemorySettingsStore store;
    CalendarDay today;
};

TEST_F(DailyRewardTest, DaysReadAndWriteAsCalendarDates) {
    CalendarDay day;
    ASSERT_TRUE(CalendarDay::Parse("2026-12-25", day));
    EXPECT_EQ(day.ToString(), "2026-12-25");
    // Adding to `days` moves through the calendar, here across the end of the year.
    CalendarDay next{day.days + 7};
    EXPECT_EQ(next.ToString(), "2027-01-01");
    for (const char* bad : {"", "2026-13-01", "2026-02-30", "2026-12-25x", "yesterday"})
        EXPECT_FALSE(CalendarDay::Parse(bad, day)) << bad;
    EXPECT_GT(CalendarDay::Today().days, 20000);  // after 2024
}

TEST_F(DailyRewardTest, OneClaimPerDayAndTheStreakGrowsDayByDay) {
    SetToday("2026-12-25");
    DailyReward reward = Make();
    EXPECT_TRUE(reward.CanClaim());
    EXPECT_EQ(reward.TodayReward(), 10);
    EXPECT_EQ(reward.Claim(), 10);
    EXPECT_FALSE(reward.CanClaim());
    // A second claim on the same day pays 0 and is not an error.
    EXPECT_EQ(reward.Claim(), 0);
    EXPECT_EQ(reward.TodayReward(), 0);
    EXPECT_EQ(reward.TomorrowReward(), 20);
    SetToday("2026-12-26");
    EXPECT_EQ(reward.Claim(), 20);
    SetToday("2026-12-27");
    EXPECT_EQ(reward.Claim(), 30);
    SetToday("2026-12-28");
    EXPECT_EQ(reward.Claim(), 10);  // the list starts over
    // The streak keeps counting past the three amounts; only the choice of the amount wraps.
    EXPECT_EQ(reward.Streak(), 4);
    // A missed day starts the streak again.
    SetToday("2026-12-30");
    // The last claim was on the 28th, so the gap on the 29th breaks the streak.
    EXPECT_EQ(reward.StreakDay(), 1);
    EXPECT_EQ(reward.Claim(), 10);
}

TEST_F(DailyRewardTest, TheClaimSurvivesARestartThroughTheStore) {
    SetToday("2026-12-25");
    EXPECT_EQ(Make().Claim(), 10);
    EXPECT_FALSE(Make().CanClaim());
    EXPECT_EQ(store.GetString(DailyReward::kLastClaimKey, ""), "2026-12-25");
}

TEST_F(DailyRewardTest, ClocksSetForwardOrBackNeverGrantTwiceADay) {
    SetToday("2027-03-01");  // the clock set ahead
    DailyReward reward = Make();
    EXPECT_EQ(reward.Claim(), 10);
    SetToday("2026-12-25");  // and back: that claim counts as today's
    EXPECT_FALSE(reward.CanClaim());
    EXPECT_EQ(reward.Claim(), 0);
    // The date lying ahead is replaced by the current one. Left in place, it would block claims
    // until March.
    EXPECT_EQ(store.GetString(DailyReward::kLastClaimKey, ""), "2026-12-25");
    // The next real day claims again, and the streak goes on.
    SetToday("2026-12-26");
    EXPECT_TRUE(reward.CanClaim());
    // Counted from the rewritten date this is the very next day, so the second amount is due.
    EXPECT_EQ(reward.Claim(), 20);
}

TEST_F(DailyRewardTest, ADamagedClaimDateIsReportedAndStartsANewStreak) {
    store.SetString(DailyReward::kLastClaimKey, "not a day");
    store.SetInt(DailyReward::kStreakKey, 2);
    SetToday("2026-12-25");
    // Captured before the reward is made, so the message is caught whether it comes on making it
    // or on claiming.
    LogCapture log;
    DailyReward reward = Make();
    // The stored streak of 2 is dropped along with the unreadable date, so the first amount is
    // paid again.
    EXPECT_EQ(reward.Claim(), 10);
    EXPECT_TRUE(log.Contains("\"daily reward last claim\": expected a day"));
}

}  // namespace
}  // namespace tuvelo
