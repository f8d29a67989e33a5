/*
 * Turns the touching pairs of successive steps into enter, stay and exit events. The caller fills
 * the buffer from `Next`, which has to be sorted and merged by `Finish` before `Update` walks it
 * against the previous step's list. `Update` then swaps the two lists, so the new pairs become the
 * ones the following step is compared with.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace tuvelo {

ContactSample& ContactSamples::Add(Key key, bool& isNew) {
    // Only the last sample is checked, so keys arriving as A, B, A give two samples for A until
    // `Finish` merges them.
    if (_count > 0 && _items[_count - 1].key == key) {
        isNew = false;
        return _items[_count - 1];
    }
    // Growing may move the samples, so a reference from an earlier `Add` must not be used after
    // this.
    if (_count == _items.size())
        _items.emplace_back();
    ContactSample& sample = _items[_count++];
    // The remaining fields may hold a reused sample's old values; the caller has to set them when
    // `isNew` is true.
    sample.key = key;
    sample.points.clear();  // keeps its storage
    isNew = true;
    return sample;
}

void ContactSamples::Finish() {
    const auto begin = _items.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(_count);
    std::sort(begin, end,
              [](const ContactSample& x, const ContactSample& y) { return x.key < y.key; });
    // A pair met in two manifolds (two parts of compound bodies) becomes one sample.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        if (kept > 0 && _items[kept - 1].key == _items[i].key) {
            auto& into = _items[kept - 1].points;
            into.insert(into.end(), _items[i].points.begin(), _items[i].points.end());
            continue;
        }
        if (kept != i)
            std::swap(_items[kept], _items[i]);
        ++kept;
    }
    _count = kept;
}

void ContactSamples::Forget(const Collider& collider) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        if (_items[i].a == &collider || _items[i].b == &collider)
            continue;
        if (kept != i)
            std::swap(_items[kept], _items[i]);
        ++kept;
    }
    _count = kept;
}

ContactSamples& ContactTracker::Next() {
    _next.Clear();
    return _next;
}

const std::vector<ContactEvent>& ContactTracker::Update() {
    _events.clear();
    std::size_t before = 0, now = 0;
    const std::size_t beforeCount = _touching.Count(), nowCount = _next.Count();
    // Both lists are ordered by key: one merge walk gives the events in pair order.
    while (before < beforeCount || now < nowCount) {
        const ContactSample* old = before < beforeCount ? &_touching[before] : nullptr;
        const ContactSample* fresh = now < nowCount ? &_next[now] : nullptr;
        // With old keys (1,2), (1,4) and fresh keys (1,2), (1,3), the walk gives a stay if awake,
        // then enter (1,3), then exit (1,4).
        if (!fresh || (old && old->key < fresh->key)) {
            _events.push_back({ContactPhase::Exit, old});
            ++before;
        } else if (!old || fresh->key < old->key) {
            _events.push_back({ContactPhase::Enter, fresh});
            ++now;
        } else {
            if (old->trigger != fresh->trigger) {
                _events.push_back({ContactPhase::Exit, old});
                _events.push_back({ContactPhase::Enter, fresh});
            } else if (fresh->awake) {
                // A sleeping pair gives no event but remains listed, so waking resumes its stays
                // without a second enter.
                _events.push_back({ContactPhase::Stay, fresh});
            }
            ++before;
            ++now;
        }
    }
    // Swapping the lists keeps every sample where the events point.
    std::swap(_touching, _next);
    return _events;
}

void ContactTracker::Forget(const Collider& collider) {
    _touching.Forget(collider);
}

void ContactTracker::Clear() {
    _touching.Clear();
    _next.Clear();
    _events.clear();
}

}  // namespace tuvelo
