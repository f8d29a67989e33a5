#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace tuvelo {

class PhysicsWorld;

/// Puts its object under physics: the colliders on the same object move with it. Dynamic
/// bodies fall, collide and write their pose to the transform after each physics step;
/// kinematic bodies follow their transform (tweens move them) and push dynamic ones. The body
/// turns about its object's origin. Metres, seconds, kilograms.
///
/// The fields may be changed at any time; the change takes effect before the next thing that
/// uses the body (a physics step, a query, a call below).
class Rigidbody : public Component {
public:
    float mass = 1;  ///< kilograms; anything below 1e-7 counts as 1e-7
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = 0;             ///< slows movement: about `drag` × velocity lost per second
    float angularDrag = 0.05f;  ///< the same for turning

    /// Metres per second. While kinematic: what the body's transform moved by in the last step.
    Vector3 Velocity() const;
    /// Frozen axes stay at zero. Ignored while kinematic.
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    /// See `ForceMode`; kinematic bodies ignore forces. Before the body is in the world (its
    /// object is inactive) impulses and velocity changes are kept for when it joins, and forces
    /// and accelerations are dropped.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    /// A body at rest for a while sleeps (it stops moving and costs nothing) until something
    /// touches it, moves it or pushes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;

    PhysicsWorld* _world = nullptr;  // while the body is in the world
    /// Velocities it starts with when it joins; leaving the world drops them.
    Vector3 _velocity;
    Vector3 _angularVelocity;
};

}  // namespace tuvelo
