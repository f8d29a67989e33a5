#include "core/lists/RandomOrder.h"

#include <algorithm>
#include <limits>

#include "platform/Random.h"

namespace tuvelo {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
/// Spans above this take the plain division; the table stays within 1 MiB.
constexpr int kMaxTabledSpan = 1 << 16;

}  // namespace

void ShuffleDraws::Reserve(int span) {
    span = std::min(span, kMaxTabledSpan);
    const std::size_t need = static_cast<std::size_t>(span) + 1;
    if (_magic.size() >= need) {
        return;
    }
    const std::size_t from = _magic.empty() ? 1 : _magic.size();
    _magic.resize(std::max(need, _magic.size() * 2));
    _magic[0] = 0;
    for (std::size_t d = from; d < _magic.size(); ++d) {
        // Lemire's fastmod constant: ceil(2^128 / d), wrapping to 0 for d = 1.
        _magic[d] = ~Magic{0} / d + 1;
    }
}

int ShuffleDraws::Range(int span) {
    const auto d = static_cast<std::uint64_t>(span);
    std::uint64_t r = Random::NextU64();
    // The generator's own rule rejects r >= limit; only r this close to the top can be rejected,
    // so the exact limit (a division) is worked out only then.
    if (r > kMax - d) {
        const std::uint64_t limit = kMax - kMax % d;
        while (r >= limit) {
            r = Random::NextU64();
        }
    }
    if (static_cast<std::size_t>(span) >= _magic.size()) {
        return static_cast<int>(r % d);
    }
    const Magic lowbits = _magic[static_cast<std::size_t>(span)] * r;
    const Magic bottom = (static_cast<Magic>(static_cast<std::uint64_t>(lowbits)) * d) >> 64;
    const Magic top = (lowbits >> 64) * d;
    return static_cast<int>(static_cast<std::uint64_t>((bottom + top) >> 64));
}

void ShuffleDraws::Draw(int count, std::vector<int>& draws) {
    draws.clear();
    if (count <= 0) {
        return;
    }
    Reserve(count);
    draws.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        draws[static_cast<std::size_t>(k)] = Range(count - k);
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
