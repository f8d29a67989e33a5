// Rigid bodies: building them, their motion settings and the operations of `Rigidbody`.
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BulletWorld.h"

namespace tuvelo {
namespace {

constexpr float kMinMass = 1e-7f;      // kilograms; Bullet reads a mass of 0 as "static"
constexpr float kSleepLinear = 0.3f;   // m/s below which a body may fall asleep
constexpr float kSleepAngular = 0.5f;  // rad/s: a heap creeps a little for long

/// Bullet keeps (1 - damping)^dt of a velocity per step; drag keeps 1 / (1 + drag × dt).
float Damping(float drag, float dt) {
    // Written as negated comparisons so that NaN gives no damping as well.
    if (!(drag > 0) || !(dt > 0))
        return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag × dt) for d. With drag 1 and dt 0.02, 1.02^-50 is about
    // 0.372, so d is about 0.628, and one step keeps 0.628's complement to the power 0.02, about
    // 0.98 of the velocity.
    return Mathf::Clamp01(1 - std::pow(1 + drag * dt, -1 / dt));
}

btVector3 Inertia(const btCollisionShape* shape, float mass) {
    // A body with only triggers has no solid shape; it turns like a ball of 1 m.
    const auto* compound = dynamic_cast<const btCompoundShape*>(shape);
    // A solid ball has 2/5 × mass × radius²; with radius 0.5 that is 0.1 × mass on each axis.
    if (!shape || (compound && compound->getNumChildShapes() == 0))
        return btVector3(1, 1, 1) * (mass * 0.1f);
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    return inertia;
}

// Zero, negative, NaN and infinite masses all become `kMinMass`, so a dynamic body never turns
// static in Bullet by its mass.
float SafeMass(float mass) {
    return std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
}

}  // namespace

// One factor per axis, 0 where frozen and 1 where free, to be multiplied into velocities or given
// to Bullet as the linear factor.
Vector3 LinearFreedom(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    return {HasAny(c, C::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, C::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, C::FreezePositionZ) ? 0.0f : 1.0f};
}

// The same factors for turning about each axis.
Vector3 AngularFreedom(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    return {HasAny(c, C::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, C::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, C::FreezeRotationZ) ? 0.0f : 1.0f};
}

// After `BuildBody`, a missing compound means that exactly one part is solid and serves as the
// shape itself. Null comes back only while no shape has been built.
btCollisionShape* BulletEntry::BodyShape() const {
    if (compound)
        return compound.get();
    return childPart.empty() ? nullptr : parts[childPart[0]].btShape.get();
}

// Creates the Bullet body or refits the existing one to the entry's current parts and fields.
// `wasKinematic` is the kind before this call; it decides whether velocity, sleep state and
// interpolation carry over.
void BulletWorld::BuildBody(BulletEntry& entry, bool wasKinematic) {
    std::vector<std::size_t> solid;
    for (std::size_t i = 0; i < entry.parts.size(); ++i) {
        if (!entry.parts[i].own)
            solid.push_back(i);
    }
    // Maps a child of the compound to its part: with parts 0 and 2 solid and part 1 `own`, child 1
    // is part 2.
    entry.childPart = solid;
    // One centred shape is the body's own: pairs of such bodies take Bullet's convex paths,
    // far cheaper than compound against compound.
    const bool direct = solid.size() == 1 && entry.parts[solid[0]].shape.center == Vector3{};
    std::unique_ptr<btCompoundShape> compound;
    if (!direct) {
        // With no solid part this is an empty compound, so the body still has a shape. The
        // compound does not own its children; the parts do.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        for (std::size_t i : solid)
            compound->addChildShape(entry.parts[i].offset, entry.parts[i].btShape.get());
    }
    btCollisionShape* shape = direct ? entry.parts[solid[0]].btShape.get()
                                     : static_cast<btCollisionShape*>(compound.get());
    Rigidbody& body = *entry.body;
    const bool created = !entry.rigid;
    if (created) {
        // The mass of 1 is a placeholder, replaced by setMassProps below. There is no motion
        // state, so poses are set on the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        entry.rigid = std::make_unique<btRigidBody>(info);
        // The body points back to its entry, which therefore must keep its address while the body
        // lives.
        entry.rigid->setUserPointer(&entry);
        entry.rigid->setUserIndex(-1);
        entry.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    } else {
        entry.rigid->setCollisionShape(shape);
    }
    entry.compound = std::move(compound);  // the old one is no longer referenced
    btRigidBody& rigid = *entry.rigid;

    // The whole body takes the material of its first solid part, since friction and bounce are set
    // per body.
    const PhysicMaterial material =
        entry.childPart.empty() ? PhysicMaterial{} : entry.parts[entry.childPart[0]].material;
    rigid.setFriction(material.friction);
    rigid.setRestitution(material.bounciness);

    const BodyFields fields = BodyFields::Of(body);
    // Bullet works out a kinematic body's velocity from the step between its interpolation
    // transform and its world transform, so resetting both would make a moving one appear to stop.
    const btTransform pose(ToBt(entry.rotation), ToBt(entry.position));
    rigid.setWorldTransform(pose);
    // A kinematic body rebuilt while moving (its scale is tweened) keeps its motion.
    if (created || !fields.isKinematic || !wasKinematic)
        rigid.setInterpolationWorldTransform(pose);

    // Read before setMassProps, which itself sets or clears the static flag. Writing these flags
    // back after it would undo that change.
    const int flags = rigid.getCollisionFlags();
    if (fields.isKinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);  // it must follow its transform
    } else {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const float mass = SafeMass(fields.mass);
        rigid.setMassProps(mass, Inertia(shape, mass));
        // A body that was already dynamic keeps its sleep state through a rebuild. One that was
        // kinematic needs the forced call, because the ordinary setter does not leave
        // DISABLE_DEACTIVATION.
        if (created || wasKinematic) {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
        }
    }
    // The world-space inertia depends on both the new rotation and the new mass, so it is
    // refreshed after both.
    rigid.updateInertiaTensor();
    // A body starts with the velocities set while it was away; turning dynamic or kinematic
    // starts at rest (a kinematic body's velocity is only what its transform moved by).
    if (created) {
        rigid.setLinearVelocity(fields.isKinematic ? btVector3(0, 0, 0) : ToBt(body._velocity));
        rigid.setAngularVelocity(fields.isKinematic ? btVector3(0, 0, 0)
                                                    : ToBt(body._angularVelocity));
        // The stored velocities have been handed over; from here on Bullet's are the ones read.
        body._velocity = {};
        body._angularVelocity = {};
    } else if (fields.isKinematic != wasKinematic) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Copied before `applied` is overwritten, so `ApplyMotion` can see whether gravity was just
    // turned on. A new body compares equal to itself and gets no extra wake-up.
    const BodyFields before = created ? fields : entry.applied;
    entry.applied = fields;
    ApplyMotion(entry, before);
}

// Changes mass and inertia without rebuilding the shape. It reads the mass from `entry.applied`,
// so the new value must be stored there first.
void BulletWorld::UpdateMass(BulletEntry& entry) {
    if (entry.GetKind() != BulletEntry::Kind::Dynamic)
        return;
    const float mass = SafeMass(entry.applied.mass);
    entry.rigid->setMassProps(mass, Inertia(entry.BodyShape(), mass));
    entry.rigid->updateInertiaTensor();
}

// Passes drag, constraints and gravity to Bullet. `before` serves only to notice gravity being
// switched on; the other settings are written each time.
void BulletWorld::ApplyMotion(BulletEntry& entry, BodyFields before) {
    const BodyFields fields = BodyFields::Of(*entry.body);
    btRigidBody& rigid = *entry.rigid;
    const float dt = _scene->GetTime().fixedDeltaTime;
    rigid.setDamping(Damping(fields.drag, dt), Damping(fields.angularDrag, dt));
    const btVector3 linear = ToBt(LinearFreedom(fields.constraints));
    const btVector3 angular = ToBt(AngularFreedom(fields.constraints));
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(angular);
    // The factors limit only later forces, so speed already present on a newly frozen axis is
    // removed here: (3, 2, 0) with Y frozen becomes (3, 0, 0).
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
    const int flags = rigid.getFlags();
    if (fields.useGravity) {
        rigid.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(_gravity));
        if (!before.useGravity)
            rigid.activate(true);  // a resting body given gravity falls
    } else {
        // Without the flag, Bullet would give the body the world's gravity again when it is added
        // to the world.
        rigid.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    // Mass and the kinematic flag are the body's build's to apply (`NeedsRebuild` compares them).
    entry.applied.useGravity = fields.useGravity;
    entry.applied.constraints = fields.constraints;
    entry.applied.drag = fields.drag;
    entry.applied.angularDrag = fields.angularDrag;
}

// Gives the up-to-date Bullet body, or null when the component has no world, its object has no
// entry, or the entry belongs to another `Rigidbody`. Callers then use the stored fields or do
// nothing.
btRigidBody* BulletWorld::RigidOf(const Rigidbody& body) {
    if (!body._world)
        return nullptr;
    BulletEntry* entry = Find(body.Object());
    if (!entry || entry->body != &body)
        return nullptr;
    SyncEntry(*entry);  // fields changed since the last step apply first
    SettleRescaled();
    return entry->rigid.get();
}

// Without a Bullet body this is the stored velocity that `BuildBody` will start with.
Vector3 BulletWorld::Velocity(const Rigidbody& body) {
    btRigidBody* rigid = RigidOf(body);
    return rigid ? FromBt(rigid->getLinearVelocity()) : body._velocity;
}

Vector3 BulletWorld::AngularVelocity(const Rigidbody& body) {
    btRigidBody* rigid = RigidOf(body);
    return rigid ? FromBt(rigid->getAngularVelocity()) : body._angularVelocity;
}

// Frozen axes are dropped in both branches. Without a Bullet body the value waits in the
// component; on a kinematic body the call has no effect.
void BulletWorld::SetVelocity(Rigidbody& body, Vector3 velocity) {
    const Vector3 free = LinearFreedom(body.constraints);
    btRigidBody* rigid = RigidOf(body);
    if (!rigid) {
        body._velocity = Vector3::Scale(velocity, free);
    } else if (!rigid->isKinematicObject()) {
        rigid->setLinearVelocity(ToBt(Vector3::Scale(velocity, free)));
        // Setting a velocity does not wake a sleeping body in Bullet.
        rigid->activate(true);
    }
}

void BulletWorld::SetAngularVelocity(Rigidbody& body, Vector3 velocity) {
    const Vector3 free = AngularFreedom(body.constraints);
    btRigidBody* rigid = RigidOf(body);
    if (!rigid) {
        body._angularVelocity = Vector3::Scale(velocity, free);
    } else if (!rigid->isKinematicObject()) {
        rigid->setAngularVelocity(ToBt(Vector3::Scale(velocity, free)));
        rigid->activate(true);
    }
}

// Without a Bullet body the force is lost, not stored. For mass 2, a value of 10 and a step of
// 0.02 s, the speed gained is 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and 10 as
// VelocityChange. The first two act during the next step, the others at once.
void BulletWorld::AddForce(Rigidbody& body, Vector3 force, ForceMode mode) {
    const Vector3 free = LinearFreedom(body.constraints);
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || rigid->isKinematicObject())
        return;
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the same corrected mass must be used here as in
            // the build.
            rigid->applyCentralForce(ToBt(force * SafeMass(body.mass)));
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor to forces and impulses itself, but not to a
            // velocity set directly, so the frozen axes are masked here.
            rigid->setLinearVelocity(rigid->getLinearVelocity() +
                                     ToBt(Vector3::Scale(force, free)));
            break;
    }
    rigid->activate(true);
}

// A kinematic body, or one without a Bullet body, never counts as sleeping.
bool BulletWorld::IsSleeping(const Rigidbody& body) {
    btRigidBody* rigid = RigidOf(body);
    return rigid && !rigid->isKinematicObject() && !rigid->isActive();
}

void BulletWorld::Sleep(Rigidbody& body) {
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || rigid->isKinematicObject())
        return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setActivationState(ISLAND_SLEEPING);
}

// A kinematic body stays in DISABLE_DEACTIVATION, which activate does not replace.
void BulletWorld::WakeUp(Rigidbody& body) {
    if (btRigidBody* rigid = RigidOf(body))
        rigid->activate(true);
}

}  // namespace tuvelo
