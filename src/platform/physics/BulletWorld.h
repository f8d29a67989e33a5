// Internal to the physics backend: only the .cpp files of this folder include it, so no Bullet
// type reaches a header the game sees.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"

namespace tuvelo {

class GameObject;
class Scene;

/// A body's fields as they were last handed to Bullet.
struct BodyFields {
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = 0;
    float angularDrag = 0;
    static BodyFields Of(const Rigidbody& body);
    bool operator==(const BodyFields&) const = default;
};

/// Bullet's view of one collider.
struct BulletPart {
    Collider* collider = nullptr;
    ColliderShape shape;  // as built
    bool isTrigger = false;
    PhysicMaterial material;
    std::unique_ptr<btCollisionShape> btShape;
    /// The collider's own object when it is static or a trigger; none for a solid collider of
    /// a body, which is a child of the body's compound shape.
    std::unique_ptr<btCollisionObject> own;
    btTransform offset;  // centre in the object's frame, scaled
};

/// Bullet's view of one scene object with physics: its body, if any, and its colliders.
struct BulletEntry {
    enum class Kind { Static, Kinematic, Dynamic };

    std::uint64_t serial = 0;
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    BodyFields applied;
    std::unique_ptr<btRigidBody> rigid;
    /// Only when the body's solid parts are several or off centre.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BulletPart> parts;
    std::vector<std::size_t> childPart;  // compound child index (or 0: the one shape) → part
    int layer = 0;
    Vector3 scale;  // world scale as built, never zero
    /// World pose as last placed in Bullet or written back from it.
    Vector3 position;
    Quaternion rotation;
    Vector3 velocityBeforeStep;
    /// Rescaled since the last `SettleRescaled`; and whether its neighbours must wake.
    bool rescaled = false;
    bool wakeNeighbours = false;

    /// The rigid body's shape: the compound, or the one solid part's own shape.
    btCollisionShape* BodyShape() const;

    Kind GetKind() const {
        if (!body)
            return Kind::Static;
        return applied.isKinematic ? Kind::Kinematic : Kind::Dynamic;
    }
};

/// The Bullet side of `PhysicsWorld`: one discrete dynamics world and an entry per object.
class BulletWorld {
public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    const CollisionMatrix& Matrix() const { return _matrix; }
    void SetMatrix(const CollisionMatrix& matrix);

    void Join(Collider& collider, PhysicsWorld& world);
    void Leave(Collider& collider);
    void Join(Rigidbody& body, PhysicsWorld& world);
    void Leave(Rigidbody& body);

    /// Brings Bullet in step with every field and transform.
    void Sync();
    /// One step of `dt` seconds: sync, step, write poses back; the touching pairs go into
    /// `touching`.
    void Step(float dt, ContactSamples& touching);

    Vector3 Velocity(const Rigidbody& body);
    void SetVelocity(Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body);
    void SetAngularVelocity(Rigidbody& body, Vector3 velocity);
    void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);
    bool IsSleeping(const Rigidbody& body);
    void Sleep(Rigidbody& body);
    void WakeUp(Rigidbody& body);

    /// Every hit along the ray, unordered (BulletQueries.cpp).
    std::vector<RaycastHit> RayHits(Vector3 origin, Vector3 direction, float maxDistance,
                                    LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                                   QueryTriggers triggers);

    /// The part a collision object and child index stand for; none for objects not ours.
    static const BulletPart* PartAt(const btCollisionObject* object, int childIndex);

private:
    BulletEntry* Find(const GameObject& object) const;
    BulletEntry& FindOrAdd(GameObject& object);
    /// Rebuilds the entry's Bullet objects from its components; erases it when none is left.
    void Rebuild(BulletEntry& entry);
    void BuildParts(BulletEntry& entry);
    void BuildBody(BulletEntry& entry, bool wasKinematic);
    void ApplyMotion(BulletEntry& entry, BodyFields before);
    void AddToWorld(BulletEntry& entry);
    void RemoveFromWorld(BulletEntry& entry);
    void Place(BulletEntry& entry);
    /// Wakes the bodies touching an entry that moved or changed, so they do not hang in the air.
    void WakeTouching(const BulletEntry& entry);
    /// Anything but the world scale differs from what was built.
    bool NeedsRebuild(const BulletEntry& entry) const;
    /// Fits the shapes to a new world scale in place: the body stays in the world, keeps its
    /// pairs and velocities. Answers false when only a rebuild can (a compound body).
    bool Rescale(BulletEntry& entry, Vector3 scale);
    void UpdateMass(BulletEntry& entry);
    /// Drops the old contact points of the bodies rescaled since the last call and wakes
    /// what rests on those that shrank.
    void SettleRescaled();
    void SyncEntry(BulletEntry& entry);
    void WriteBack();
    /// Ours (BulletContacts.cpp).
    void CollectContacts(ContactSamples& samples);
    /// The body's rigid body after bringing its entry up to date; none when not in the world.
    btRigidBody* RigidOf(const Rigidbody& body);

    /// Bullet's pools of contact manifolds and pair algorithms, made whole at start (every
    /// element touched): 4096 each by default, which cost milliseconds of start-up. A settled
    /// heap of the largest box needs far fewer; beyond its pool Bullet allocates as it goes.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    Scene* _scene;
    Vector3 _gravity{0, -9.81f, 0};
    CollisionMatrix _matrix;
    float _dampingStep = 0;  // the step length the bodies' damping was computed for

    PairFilter _filter;  // before the world, which keeps a pointer to it
    btDefaultCollisionConfiguration _configuration{PoolSizes()};
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};

    std::map<std::uint64_t, std::unique_ptr<BulletEntry>> _entries;  // by serial: the order
    std::unordered_map<const GameObject*, BulletEntry*> _byObject;
    std::uint64_t _nextEntry = 0;
    std::uint64_t _nextCollider = 0;
    bool _aabbsStale = false;
    std::vector<BulletEntry*> _rescaled;  // kept between steps: its storage is reused
};

/// 1 along the axes a body may move along (or turn about), 0 along frozen ones.
Vector3 LinearFreedom(RigidbodyConstraints constraints);
Vector3 AngularFreedom(RigidbodyConstraints constraints);

/// Conversions between our math and Bullet's.
inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace tuvelo
