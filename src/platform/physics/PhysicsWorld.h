#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"

namespace tuvelo {

class BulletWorld;

/// The scene's physics: one simulation stepped exactly once per fixed step with that step's
/// seconds, so the same inputs give the same poses on every run. Before each step kinematic
/// bodies and static colliders take their transforms' poses (and dynamic ones whose transform
/// was moved by code jump there); after it, dynamic bodies write their poses back, and the
/// contacts found are delivered as enter/stay/exit to every component of both objects, in the
/// order the colliders first entered the world. Queries see the transforms as they are now.
/// Metres, seconds, m/s².
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// The scene's world; one with default settings (every layer colliding) is added the first
    /// time it is asked for, so the scene assembly adds its own first.
    static PhysicsWorld& Of(Scene& scene);

    Vector3 Gravity() const;
    /// Applies to every body at once and wakes the sleeping ones.
    void SetGravity(Vector3 metresPerSecondSquared);
    const CollisionMatrix& Matrix() const;
    void SetMatrix(const CollisionMatrix& matrix);

    /// The nearest collider on a layer of `layerMask` along the ray, if any. A zero direction,
    /// a distance of 0 or less, or a ray that starts inside a collider finds nothing there.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = kUnlimited,
                                      LayerMask layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                       float maxDistance = kUnlimited,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping the sphere or box, in the order they entered the world.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         LayerMask layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                      Quaternion rotation = Quaternion::Identity(),
                                      LayerMask layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    void FixedStep(Scene& scene, float dt) override;
    void OnComponentDestroyed(Component& component) override;

private:
    friend class Collider;
    friend class Rigidbody;

    BulletWorld& Backend() { return *_backend; }
    void Deliver(const std::vector<ContactEvent>& events);
    void DeliverTo(const ContactEvent& event, bool sideA);

    std::unique_ptr<BulletWorld> _backend;
    ContactTracker _contacts;
    std::vector<Component*> _receivers;
    Collision _collision;
};

}  // namespace tuvelo
