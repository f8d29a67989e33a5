/*
 * Enabling a collider joins it to its scene's physics backend, creating the world if there is
 * none; disabling it leaves through `_world`, which is null outside a world.
 */
#include "platform/physics/Collider.h"

#include "platform/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = Object().GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(GetScene());
    world.Backend().Join(*this, world);
}

void Collider::OnDisable() {
    if (_world)
        _world->Backend().Leave(*this);
}

}  // namespace tuvelo
