#include "platform/physics/ContactTracker.h"

namespace tuvelo {
namespace {

ContactEvent Ended(const ContactSample& last) {
    ContactEvent event{ContactPhase::Exit, last};
    event.sample.points.clear();
    return event;
}

}  // namespace

std::vector<ContactEvent> ContactTracker::Update(Samples touching) {
    std::vector<ContactEvent> events;
    auto before = _touching.begin();
    auto now = touching.begin();
    // Both maps are ordered by key: one merge walk gives the events in pair order.
    while (before != _touching.end() || now != touching.end()) {
        if (now == touching.end() || (before != _touching.end() && before->first < now->first)) {
            events.push_back(Ended(before->second));
            ++before;
        } else if (before == _touching.end() || now->first < before->first) {
            events.push_back({ContactPhase::Enter, now->second});
            ++now;
        } else {
            if (before->second.trigger != now->second.trigger) {
                events.push_back(Ended(before->second));
                events.push_back({ContactPhase::Enter, now->second});
            } else if (now->second.awake) {
                events.push_back({ContactPhase::Stay, now->second});
            }
            ++before;
            ++now;
        }
    }
    _touching = std::move(touching);
    return events;
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(_touching, [&](const auto& item) {
        return item.second.a == &collider || item.second.b == &collider;
    });
}

}  // namespace tuvelo
