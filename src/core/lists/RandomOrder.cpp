#include "core/lists/RandomOrder.h"

#include <limits>

#include "platform/Random.h"

namespace tuvelo {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

}  // namespace

void ShuffleDraws::Draw(int count) {
    _count = count > 0 ? count : 0;
    _raw.resize(static_cast<std::size_t>(_count));
    for (int k = 0; k < _count; ++k) {
        const auto span = static_cast<std::uint64_t>(_count - k);
        std::uint64_t r = Random::NextU64();
        // The generator's range rejects r >= limit, which only a number this close to the top
        // can be; the exact limit (a division) is worked out only then.
        if (r > kMax - span) {
            const std::uint64_t limit = kMax - kMax % span;
            while (r >= limit) {
                r = Random::NextU64();
            }
        }
        _raw[static_cast<std::size_t>(k)] = r;
    }
}

void RemainingPicker::Reset(int count) {
    _count = count > 0 ? count : 0;
    _left = _count;
    _tree.assign(static_cast<std::size_t>(_count) + 1, 0);
    for (int i = 1; i <= _count; ++i) {
        _tree[static_cast<std::size_t>(i)] = i & -i;  // every item is still there
    }
    _topBit = 1;
    while (_topBit * 2 <= _count) {
        _topBit *= 2;
    }
}

int RemainingPicker::TakeAt(int rank) {
    if (rank < 0 || rank >= _left) {
        return -1;
    }
    int position = 0;
    for (int step = _topBit; step > 0; step /= 2) {
        const int next = position + step;
        if (next <= _count && _tree[static_cast<std::size_t>(next)] <= rank) {
            position = next;
            rank -= _tree[static_cast<std::size_t>(next)];
        }
    }
    for (int i = position + 1; i <= _count; i += i & -i) {
        --_tree[static_cast<std::size_t>(i)];
    }
    --_left;
    return position;
}

}  // namespace tuvelo
