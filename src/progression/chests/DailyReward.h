#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tuvelo {

class SettingsStore;

/// A day of the player's local calendar, as days since 1970-01-01.
struct CalendarDay {
    int days = 0;

    /// Today on this machine's clock, in its local time zone.
    static CalendarDay Today();
    /// "2026-12-25".
    std::string ToString() const;
    /// A day written by `ToString`; none for anything else.
    static bool Parse(const std::string& text, CalendarDay& out);
    auto operator<=>(const CalendarDay&) const = default;
};

/// The daily reward: one claim per local calendar day, coins growing with the streak of
/// days claimed in a row. The last claim's day and the streak live in the settings store.
/// The clock is not trusted: a last claim in the future counts as today (and is written back
/// as today), so setting the clock forward and back never grants twice in a day, and once
/// the real day has passed it a claim is possible again.
class DailyReward {
public:
    static constexpr const char* kLastClaimKey = "daily reward last claim";
    static constexpr const char* kStreakKey = "daily reward streak";

    /// `store` outlives it; `rewards` has at least one entry; `today` is the clock (local day).
    DailyReward(SettingsStore& store, std::vector<int> rewards,
                std::function<CalendarDay()> today = &CalendarDay::Today);

    bool CanClaim();
    /// The day of the streak a claim now would be (1 for the first, or after a missed day).
    int StreakDay();
    /// The days claimed in a row up to the last claim.
    int Streak();
    /// Coins of a claim now; 0 when already claimed today.
    int TodayReward();
    /// Coins of tomorrow's claim, if today's is (or was) taken.
    int TomorrowReward();
    /// Records today's claim and returns its coins; 0 (nothing recorded) when not claimable.
    int Claim();

private:
    int RewardOfDay(int streakDay) const;
    /// The last claim's day, a future one taken as today; none before the first claim.
    bool LastClaim(CalendarDay& day);

    SettingsStore& _store;
    std::vector<int> _rewards;
    std::function<CalendarDay()> _today;
};

}  // namespace tuvelo
