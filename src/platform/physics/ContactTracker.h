#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tuvelo {

/// Two colliders touching after one physics step; `a` entered the world first.
struct ContactSample {
    /// The two colliders' entry numbers, lower first.
    std::pair<std::uint64_t, std::uint64_t> key;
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

/// The touching pairs of one step, sorted by key once `Finish` ran. Its samples and their
/// point lists are reused from step to step, so a steady heap of contacts allocates nothing.
class ContactSamples {
public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    /// The sample of `key`: the last one added when it has that key (its points kept), else
    /// a fresh one with no points; `isNew` says which.
    ContactSample& Add(Key key, bool& isNew);
    /// Orders the samples by key and merges those of one pair.
    void Finish();
    void Clear() { _count = 0; }
    /// Drops every sample naming `collider`, keeping the order.
    void Forget(const Collider& collider);

    std::size_t Count() const { return _count; }
    ContactSample& operator[](std::size_t i) { return _items[i]; }
    const ContactSample& operator[](std::size_t i) const { return _items[i]; }

private:
    std::vector<ContactSample> _items;  // the first `_count` are this step's
    std::size_t _count = 0;
};

enum class ContactPhase { Enter, Stay, Exit };

/// Points into the tracker's samples: valid until the tracker's next `Next`.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    const ContactSample* sample = nullptr;
};

/// Turns the touching pairs of successive steps into enter, stay and exit events: a pair enters
/// on the first step it touches, stays on each later step while either side is awake, and exits
/// once on the first step it no longer touches.
class ContactTracker {
public:
    /// The buffer the coming step's touching pairs go into, emptied.
    ContactSamples& Next();
    /// Compares the filled `Next` buffer with the last step's: this step's events, ordered by
    /// pair; a pair whose trigger flag changed exits as the one kind and enters as the other.
    /// An exit's sample is the last one seen; its points are not meant to be read.
    const std::vector<ContactEvent>& Update();
    /// Drops the pairs of a collider that is going away for good, without exit events.
    void Forget(const Collider& collider);
    void Clear();

private:
    ContactSamples _touching;
    ContactSamples _next;
    std::vector<ContactEvent> _events;
};

}  // namespace tuvelo
