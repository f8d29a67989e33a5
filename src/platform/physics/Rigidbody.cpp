/*
 * Routes each call to the physics backend while `_world` is set, and otherwise answers from the
 * two velocities kept in the component. Enabling asks the scene's backend to take the body in,
 * disabling asks it to let go. Nothing here assigns `_world`, so a null test is needed before each
 * use.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(GetScene());
    world.Backend().Join(*this, world);
}

void Rigidbody::OnDisable() {
    if (_world)
        _world->Backend().Leave(*this);
}

Vector3 Rigidbody::Velocity() const {
    return _world ? _world->Backend().Velocity(*this) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (_world) {
        _world->Backend().SetVelocity(*this, velocity);
    } else {
        // Frozen axes are masked with the constraints as they stand at this call; unfreezing one
        // later does not bring its part back.
        _velocity = Vector3::Scale(velocity, LinearFreedom(constraints));
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return _world ? _world->Backend().AngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (_world) {
        _world->Backend().SetAngularVelocity(*this, radiansPerSecond);
    } else {
        _angularVelocity = Vector3::Scale(radiansPerSecond, AngularFreedom(constraints));
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_world) {
        _world->Backend().AddForce(*this, force, mode);
        return;
    }
    if (isKinematic)
        return;
    const Vector3 free = LinearFreedom(constraints);
    // With mass 2, an impulse of 6 adds 3 m/s, while a velocity change of 6 adds 6 whatever the
    // mass. The floor keeps a zero mass from dividing by zero.
    if (mode == ForceMode::Impulse)
        _velocity += Vector3::Scale(force, free) / std::max(mass, 1e-7f);
    if (mode == ForceMode::VelocityChange)
        _velocity += Vector3::Scale(force, free);
}

bool Rigidbody::IsSleeping() const {
    return _world && _world->Backend().IsSleeping(*this);
}

void Rigidbody::Sleep() {
    if (_world)
        _world->Backend().Sleep(*this);
}

void Rigidbody::WakeUp() {
    if (_world)
        _world->Backend().WakeUp(*this);
}

}  // namespace tuvelo
