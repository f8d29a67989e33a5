#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tuvelo {

/// Two colliders touching after one physics step; `a` entered the world first.
struct ContactSample {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    /// Either side is a body that is not sleeping.
    bool awake = false;
    Vector3 velocityA;
    Vector3 velocityB;
    /// Normals point from `b` towards `a`.
    std::vector<ContactPoint> points;
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ContactSample sample;
};

/// Turns the touching pairs of successive steps into enter, stay and exit events: a pair enters
/// on the first step it touches, stays on each later step while either side is awake, and exits
/// once on the first step it no longer touches.
class ContactTracker {
public:
    /// The two colliders' entry numbers, lower first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    using Samples = std::map<Key, ContactSample>;

    /// This step's events, ordered by pair; a pair whose trigger flag changed exits as the one
    /// kind and enters as the other.
    std::vector<ContactEvent> Update(Samples touching);
    /// Drops the pairs of a collider that is going away for good, without exit events.
    void Forget(const Collider& collider);
    void Clear() { _touching.clear(); }

private:
    Samples _touching;
};

}  // namespace tuvelo
