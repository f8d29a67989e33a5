#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"

namespace tuvelo {

// Physics works in world units (metres), seconds and kilograms throughout.

class Collider;
class GameObject;
class Rigidbody;

/// How `Rigidbody::AddForce` treats its vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next physics step (mass counts)
    Acceleration,    ///< metres per second², spread over the next step (mass ignored)
    Impulse,         ///< newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange,  ///< metres per second, at once (mass ignored)
};

/// Axes a body may not move along or turn about (world axes); combine with `|`.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

/// Surface of a collider. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float friction = 0.6f;  ///< 0 is ice; usual values up to 1
    float bounciness = 0;   ///< 0 keeps no bounce, 1 bounces back at full speed
    bool operator==(const PhysicMaterial&) const = default;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// Every layer but "Ignore Raycast" (2), the mask a query uses unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
/// A ray without a length limit.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct ContactPoint {
    Vector3 point;
    /// Unit normal pointing from the other collider towards the one that hears the contact.
    Vector3 normal;
    /// Metres between the surfaces; negative while they overlap.
    float separation = 0;
};

/// What `OnCollisionEnter/Stay/Exit` hear, seen from the object that hears it.
struct Collision {
    GameObject* object = nullptr;      ///< the other object
    Collider* collider = nullptr;      ///< the other collider
    Collider* thisCollider = nullptr;  ///< this object's collider in the contact
    Rigidbody* rigidbody = nullptr;    ///< the other object's body; none when it is static
    /// The other's velocity minus this one's (m/s), taken before the step that found the
    /// contact, so an impact reports its approach speed.
    Vector3 relativeVelocity;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    GameObject* object = nullptr;  ///< the object the hit collider sits on
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;      ///< unit surface normal at the hit, facing the ray's origin side
    float distance = 0;  ///< metres from the ray's origin
};

}  // namespace tuvelo
