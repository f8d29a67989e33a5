#pragma once

#include <chrono>
#include <string>

namespace tuvelo {

/// How a moment in UTC is written.
enum class TimestampStyle {
    /// "2024-03-14T21:05:07Z": for lines people and tools read (analytics).
    Extended,
    /// "20240314T210507Z": for file names (no colons), e.g. "game.data.unreadable-<stamp>".
    Basic,
};

/// The moment in UTC to the second, in ISO 8601.
std::string UtcTimestamp(std::chrono::system_clock::time_point time,
                         TimestampStyle style = TimestampStyle::Extended);

}  // namespace tuvelo
