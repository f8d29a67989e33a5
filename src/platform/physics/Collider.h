#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace tuvelo {

class PhysicsWorld;

/// What a collider's shape is, in its object's own frame before scaling (metres).
struct ColliderShape {
    enum class Type { Box, Sphere };
    Type type = Type::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  ///< box edges
    float radius = 0.5f;    ///< sphere
    bool operator==(const ColliderShape&) const = default;
};

/// A solid or trigger shape on its own object; ray hits and contacts name that object. It
/// moves with the Rigidbody on the same object; without one it is static and follows its
/// transform by jumping (give it a kinematic Rigidbody to make it push what it meets). It is scaled
/// by its object's world scale (a zero scale counts as tiny). Disabling it (`SetEnabled(false)`) or
/// deactivating the object takes it out of the world.
///
/// Triggers push nothing; they and the objects they overlap hear `OnTriggerEnter/Stay/Exit`.
/// Contacts need a dynamic body on one side; trigger contacts need a body, kinematic or not. A
/// collider that leaves the world while touching ends its contacts on the next step (`...Exit`); a
/// destroyed one ends them silently. The fields may be changed at any time, as on `Rigidbody`.
class Collider : public Component {
public:
    bool isTrigger = false;
    PhysicMaterial material;

    /// The body it moves with, or none when it is static.
    Rigidbody* AttachedRigidbody() const;
    /// The shape as it stands now.
    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;

    PhysicsWorld* _world = nullptr;  // while the collider is in the world
    /// Order of first entry into the world: contacts are delivered in this order.
    std::uint64_t _serial = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ColliderShape Shape() const override { return {ColliderShape::Type::Box, center, size, 0}; }
};

/// Scaled by the largest of its object's scale axes.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape Shape() const override {
        return {ColliderShape::Type::Sphere, center, {}, radius};
    }
};

}  // namespace tuvelo
