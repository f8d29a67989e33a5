#pragma once

namespace tuvelo {

/// A float interval with guarded bounds and random draws on the shared generator. Setting a
/// bound past the other is refused (logged) and the old bound kept; equal bounds are fine.
class Range {
public:
    Range() = default;
    /// Takes the bounds as given, like an edited value; use the setters to have them checked.
    Range(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    float Min() const { return min; }
    /// Refused above `max`: "Bad value {0} >= max: {1}".
    void SetMin(float value);
    float Max() const { return max; }
    /// Refused below `min`: "Bad value {0} <= min: {1}".
    void SetMax(float value);
    float Delta() const { return max - min; }

    /// A float from min to max, both ends possible; remembered as the last generated number.
    float GenerateRandom();
    float GetLastGeneratedNumber() const { return randomBetween; }

    /// min < number < max.
    bool IsInRange(float number) const { return min < number && number < max; }
    /// number is exactly min or max.
    bool IsOnRange(float number) const { return number == min || number == max; }
    bool IsBeforeRange(float number) const { return number < min; }
    bool IsAfterRange(float number) const { return number > max; }

    float min = 0;
    float max = 0;
    float randomBetween = 0;
};

/// The linear map from one interval onto another, cut to two decimals.
class RangeProjector {
public:
    RangeProjector(Range first, Range second) : firstRange(first), secondRange(second) {}

    /// Limits `value` to the first range, maps it onto the second and cuts it to two decimals.
    /// A first range of equal bounds maps everything to the second range's min.
    float Project(float value) const;
    /// Keeps two decimals, cutting towards zero: 3.149 gives 3.14, -3.149 gives -3.14.
    static float Cut(float value);

    Range firstRange;
    Range secondRange;
};

}  // namespace tuvelo
