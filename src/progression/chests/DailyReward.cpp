/*
 * Grants one reward per local calendar day and keeps the streak between days. The public queries
 * all go through `LastClaim`, which also repairs a stored day that is unreadable or in the future,
 * so even a plain question may write to the settings. `Claim` works out the streak day from the
 * old record and only then replaces it.
 */
#include "progression/chests/DailyReward.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

CalendarDay CalendarDay::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // `tm` counts years from 1900 and months from 0. Building the date from local fields makes the
    // day change at local midnight rather than at midnight UTC.
    const std::chrono::year_month_day day{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return {static_cast<int>(std::chrono::sys_days{day}.time_since_epoch().count())};
}

std::string CalendarDay::ToString() const {
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{days}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool CalendarDay::Parse(const std::string& text, CalendarDay& out) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // A result of 3 means that nothing follows the day; a leftover character would fill `tail` and
    // give 4. That refuses "2026-1-005", which also has ten characters.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return false;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    // Refuses dates that have the right form but do not exist, such as 2026-02-30.
    if (!day.ok())
        return false;
    out.days = static_cast<int>(std::chrono::sys_days{day}.time_since_epoch().count());
    return true;
}

DailyReward::DailyReward(SettingsStore& store, std::vector<int> rewards,
                         std::function<CalendarDay()> today)
    : _store(store), _rewards(std::move(rewards)), _today(std::move(today)) {
    if (_rewards.empty())
        _rewards.push_back(0);  // content refuses an empty list; this keeps reads defined
}

bool DailyReward::LastClaim(CalendarDay& day) {
    const std::string text = _store.GetString(kLastClaimKey, "");
    if (text.empty())
        return false;
    if (!CalendarDay::Parse(text, day)) {
        Log::Error(std::string("settings: \"") + kLastClaimKey + "\": expected a day as " +
                   "YYYY-MM-DD, found \"" + text + "\"; the daily reward starts a new streak");
        _store.DeleteKey(kLastClaimKey);
        _store.SetInt(kStreakKey, 0);
        return false;
    }
    const CalendarDay today = _today();
    if (day > today) {
        // The clock went back (or was ahead at the claim): that claim was today's.
        day = today;
        // Stored and not only returned: a future day left in place would be taken as today on each
        // following day, and would block claims until the clock had passed it.
        _store.SetString(kLastClaimKey, today.ToString());
        _store.Save();
    }
    return true;
}

bool DailyReward::CanClaim() {
    CalendarDay last;
    return !LastClaim(last) || last < _today();
}

int DailyReward::Streak() {
    CalendarDay last;
    return LastClaim(last) ? std::max(0, _store.GetInt(kStreakKey, 0)) : 0;
}

int DailyReward::StreakDay() {
    CalendarDay last;
    if (!LastClaim(last))
        return 1;
    const int streak = std::max(0, _store.GetInt(kStreakKey, 0));
    const int gap = _today().days - last.days;
    if (gap <= 0)
        return std::max(1, streak);  // today's claim is taken: the day it was
    // Claimed yesterday with a streak of 4, today is day 5; a gap of two days or more starts again
    // at 1.
    return gap == 1 ? streak + 1 : 1;
}

int DailyReward::RewardOfDay(int streakDay) const {
    const int n = static_cast<int>(_rewards.size());
    // Day 1 is index 0 and the list repeats: with 7 rewards, day 7 reads index 6 and day 8 index 0
    // again.
    return _rewards[static_cast<std::size_t>((std::max(1, streakDay) - 1) % n)];
}

int DailyReward::TodayReward() {
    return CanClaim() ? RewardOfDay(StreakDay()) : 0;
}

int DailyReward::TomorrowReward() {
    // `StreakDay` is today's day of the streak both before and after the claim, so one more is
    // tomorrow's in either case.
    return RewardOfDay(StreakDay() + 1);
}

int DailyReward::Claim() {
    if (!CanClaim())
        return 0;
    // Taken before the writes: with today already stored, `StreakDay` would see no gap and return
    // the old streak instead of the next day.
    const int day = StreakDay();
    _store.SetString(kLastClaimKey, _today().ToString());
    _store.SetInt(kStreakKey, day);
    _store.Save();
    return RewardOfDay(day);
}

}  // namespace tuvelo
