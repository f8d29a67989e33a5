#pragma once

#include <cstdint>
#include <vector>

namespace tuvelo {

/// The draws of a take-one-at-random shuffle of `count` items: draw k picks among the
/// `count - k` items still left. Made on the shared generator exactly as `count` calls of
/// `Random::Range(0, count - k)` make them (same values, same generator state afterwards), but
/// without a hardware division per draw, since the word search draws one per word group.
class ShuffleDraws {
public:
    /// Replaces `draws` with the `count` draws (none when `count` is 0 or less).
    void Draw(int count, std::vector<int>& draws);

    /// One draw of `Random::Range(0, span)` for `span` >= 1 (fast for the spans of the last
    /// `Draw`, plain otherwise).
    int Range(int span);

private:
    __extension__ using Magic = unsigned __int128;
    /// The fast-modulo constants of spans 1 to size - 1, grown on demand up to a cap.
    std::vector<Magic> _magic;
    void Reserve(int span);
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
