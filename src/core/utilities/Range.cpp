/*
 * Guards the bounds of an interval, draws random values from it and projects values from one
 * interval onto another.
 */
#include "core/utilities/Range.h"

#include <cmath>
#include <string>

#include "core/utilities/InvariantNumber.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tuvelo {

void Range::SetMin(float value) {
    // Each setter checks against the other bound as it stands now, so order matters: on a fresh
    // 0..0 range, moving to 5..9 needs the max set first.
    if (value > max) {
        Log::Error("Bad value " + InvariantNumber::FormatFloat(value) +
                   " >= max: " + InvariantNumber::FormatFloat(max));
        return;
    }
    min = value;
}

void Range::SetMax(float value) {
    if (value < min) {
        Log::Error("Bad value " + InvariantNumber::FormatFloat(value) +
                   " <= min: " + InvariantNumber::FormatFloat(min));
        return;
    }
    max = value;
}

float Range::GenerateRandom() {
    randomBetween = Random::Range(min, max);
    return randomBetween;
}

float RangeProjector::Project(float value) const {
    const float low = firstRange.min;
    const float high = firstRange.max;
    const float span = high - low;
    if (span == 0.0f) {
        // No interval to measure against: everything sits at the start of the target.
        return Cut(secondRange.min);
    }
    // Limiting first keeps the result from running past the target interval.
    float limited = value;
    if (limited < low) {
        limited = low;
    } else if (limited > high) {
        limited = high;
    }
    // With 0..10 onto 0..1, a value of 3.33 maps to 0.333 and is cut to 0.33.
    const float mapped = secondRange.min + (limited - low) / span * secondRange.Delta();
    return Cut(mapped);
}

float RangeProjector::Cut(float value) {
    return std::trunc(value * 100.0f) / 100.0f;
}

}  // namespace tuvelo
