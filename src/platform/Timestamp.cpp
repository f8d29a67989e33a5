/*
 * Breaks a clock value down into UTC fields, then prints them in one of two layouts.
 */
#include "platform/Timestamp.h"

#include <ctime>

namespace tuvelo {

std::string UtcTimestamp(std::chrono::system_clock::time_point time, TimestampStyle style) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The longer layout takes 20 characters and a terminator for a four-digit year.
    char text[32];
    std::strftime(text, sizeof text,
                  style == TimestampStyle::Basic ? "%Y%m%dT%H%M%SZ" : "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace tuvelo
