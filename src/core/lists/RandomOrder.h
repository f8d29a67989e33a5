#pragma once

#include <cstdint>
#include <vector>

namespace tuvelo {

/// The draws of a take-one-at-random shuffle of `count` items: draw k picks among the
/// `count - k` items still left, as `Random::Range(0, count - k)` would, and the shared
/// generator advances exactly as those `count` calls advance it. The numbers are kept as drawn
/// and reduced to their range only when read, so a caller that reads a few of many (the word
/// search stops at the first possible word) pays for little more than advancing the generator.
class ShuffleDraws {
public:
    void Draw(int count);
    int Count() const { return _count; }
    /// Draw k, from 0 to count - k - 1.
    int At(int k) const {
        return static_cast<int>(_raw[static_cast<std::size_t>(k)] %
                                static_cast<std::uint64_t>(_count - k));
    }

private:
    std::vector<std::uint64_t> _raw;
    int _count = 0;
};

/// Takes items out of 0 .. count - 1 one at a time by their rank among those still left, in
/// O(log count) each (a Fenwick tree of the items left).
class RemainingPicker {
public:
    void Reset(int count);
    /// Removes and answers the item of rank `rank` (0-based) among those left; -1 when out of
    /// range.
    int TakeAt(int rank);
    int Left() const { return _left; }

private:
    std::vector<int> _tree;  // 1-based
    int _count = 0;
    int _left = 0;
    int _topBit = 0;
};

}  // namespace tuvelo
