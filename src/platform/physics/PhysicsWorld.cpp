/*
 * Fronts the Bullet backend for one scene: settings and queries are forwarded to it, and each
 * fixed step's contacts are passed to components. A step has the backend fill the tracker's
 * buffer, lets the tracker compare it with the previous step, and then delivers each event to both
 * objects. Delivery reuses two member buffers, `_receivers` and `_collision`, so it must not be
 * entered again from inside a hook.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/GameObject.h"
#include "platform/physics/BulletWorld.h"

namespace tuvelo {

PhysicsWorld::PhysicsWorld(Scene& scene) : _backend(std::make_unique<BulletWorld>(scene)) {}

// Defined here because the `unique_ptr` needs the full `BulletWorld` type to delete it, and the
// header only declares that class.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>())
        return *world;
    // The scene takes ownership; callers get a reference that must not outlive it.
    return *scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
}

Vector3 PhysicsWorld::Gravity() const {
    return _backend->Gravity();
}
void PhysicsWorld::SetGravity(Vector3 gravity) {
    _backend->SetGravity(gravity);
}
const CollisionMatrix& PhysicsWorld::Matrix() const {
    return _backend->Matrix();
}
void PhysicsWorld::SetMatrix(const CollisionMatrix& matrix) {
    _backend->SetMatrix(matrix);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, LayerMask layerMask,
                                                QueryTriggers triggers) {
    // Gathers the same hits as `RaycastAll` and keeps the first, so it depends on `RayHits`
    // putting the nearest in front.
    std::vector<RaycastHit> hits =
        _backend->RayHits(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 QueryTriggers triggers) {
    return _backend->RayHits(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                   LayerMask layerMask, QueryTriggers triggers) {
    // Written as a negation so that NaN is refused too; `radius <= 0` would let it through.
    if (!(radius > 0))
        return {};
    btSphereShape shape(radius);
    btTransform pose(btQuaternion::getIdentity(), ToBt(center));
    return _backend->Overlap(shape, pose, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                Quaternion rotation, LayerMask layerMask,
                                                QueryTriggers triggers) {
    // One axis that is zero, negative or NaN is enough to find nothing.
    if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0))
        return {};
    // Bullet also takes half extents, so a cube with 2 m edges is passed as (1, 1, 1) without
    // conversion.
    btBoxShape shape(ToBt(halfExtents));
    btTransform pose(ToBt(rotation.Normalized()), ToBt(center));
    return _backend->Overlap(shape, pose, layerMask, triggers);
}

void PhysicsWorld::FixedStep(Scene&, float dt) {
    // `Next` empties the buffer before the step fills it, which also ends the use of the previous
    // step's events.
    _backend->Step(dt, _contacts.Next());
    Deliver(_contacts.Update());
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    // Dropping the pairs here keeps a dangling collider pointer out of the next `Update`, which
    // would otherwise report an exit for it.
    if (auto* collider = dynamic_cast<Collider*>(&component))
        _contacts.Forget(*collider);
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
    // Hooks may move, deactivate or destroy anything: the samples stay as they were until the
    // next step, objects live until the end of the frame, and only components still live hear
    // them.
    for (const ContactEvent& event : events) {
        // Side `a`, the collider that entered the world first, hears the event before side `b`
        // does.
        DeliverTo(event, true);
        DeliverTo(event, false);
    }
}

void PhysicsWorld::DeliverTo(const ContactEvent& event, bool sideA) {
    const ContactSample& sample = *event.sample;
    Collider& self = sideA ? *sample.a : *sample.b;
    Collider& other = sideA ? *sample.b : *sample.a;
    // Scratch kept between deliveries (never nested: hooks cannot step the world), so a steady
    // heap of contacts allocates nothing.
    std::vector<Component*>& receivers = _receivers;
    receivers.clear();
    // The pointers are copied first because a hook may add or remove components, which could upset
    // a loop over the object's own list.
    for (const auto& component : self.Object().Components())
        receivers.push_back(component.get());
    // Tested just before each component's turn, not once up front, so a hook that disables a later
    // component keeps the event from it.
    auto live = [](const Component* c) { return c->_live && c->IsActiveAndEnabled(); };

    if (sample.trigger) {
        for (Component* c : receivers) {
            if (!live(c))
                continue;
            if (event.phase == ContactPhase::Enter)
                c->OnTriggerEnter(other);
            if (event.phase == ContactPhase::Stay)
                c->OnTriggerStay(other);
            if (event.phase == ContactPhase::Exit)
                c->OnTriggerExit(other);
        }
        return;
    }
    Collision& collision = _collision;
    collision.object = &other.Object();
    collision.collider = &other;
    collision.thisCollider = &self;
    collision.rigidbody = sideA ? sample.bodyB : sample.bodyA;
    // If `a` moves at 3 m/s along x and `b` at -1, `a` hears -1 - 3 = -4 and `b` hears 3 - (-1) =
    // 4.
    collision.relativeVelocity =
        sideA ? sample.velocityB - sample.velocityA : sample.velocityA - sample.velocityB;
    collision.contacts.clear();
    // An exit's sample still holds points from the last step that touched, so they are left out.
    if (event.phase != ContactPhase::Exit)
        collision.contacts.assign(sample.points.begin(), sample.points.end());
    // Stored normals point towards `a`. For a ball `a` resting on a floor `b`, the ball hears (0,
    // 1, 0) and the floor (0, -1, 0); only the copy is flipped, not the sample.
    if (!sideA) {
        for (ContactPoint& point : collision.contacts)
            point.normal = -point.normal;
    }
    // All receivers get the same `_collision`, which the next delivery overwrites, so a hook that
    // needs it later has to copy it.
    for (Component* c : receivers) {
        if (!live(c))
            continue;
        if (event.phase == ContactPhase::Enter)
            c->OnCollisionEnter(collision);
        if (event.phase == ContactPhase::Stay)
            c->OnCollisionStay(collision);
        if (event.phase == ContactPhase::Exit)
            c->OnCollisionExit(collision);
    }
}

}  // namespace tuvelo
