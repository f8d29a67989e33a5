/*
 * Mirrors the scene's colliders and bodies into a Bullet dynamics world and carries the simulated
 * poses back. Each object has one entry that remembers the fields, scale and pose last given to
 * Bullet; `Sync` compares these with the live ones and picks the lightest remedy: new motion
 * settings, a move, a rescale in place or a full rebuild. `Step` syncs, saves velocities,
 * simulates, writes poses back and then collects contacts. Bullet's objects point at entries and
 * shapes owned here, so they must leave the world, or be given a new shape, before the old one is
 * freed.
 */
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {
namespace {

constexpr float kMinScale = 1e-4f;   // a zero scale would hand Bullet a degenerate shape
constexpr float kMinExtent = 1e-4f;  // metres
constexpr float kStillSecondsBeforeSleep = 0.5f;

// Friction 0.2 against 0.6 gives 0.4, where a product would give 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) / 2;
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) / 2;
}

/// Keeps the sign (a mirrored object mirrors its colliders' centres); tiny instead of zero.
float SafeScale(float s) {
    // NaN, both zeros and positive infinity become 0.0001; negative infinity and tiny negative
    // values become -0.0001.
    if (!std::isfinite(s) || std::fabs(s) < kMinScale)
        return s < 0 ? -kMinScale : kMinScale;
    return s;
}

Vector3 SafeScale(Vector3 s) {
    return {SafeScale(s.x), SafeScale(s.y), SafeScale(s.z)};
}

// A mirrored object has a negative scale, but a half-size must be positive, so the sign is dropped
// here and kept only for the centre.
float SafeExtent(float e) {
    e = std::fabs(e);
    return std::isfinite(e) && e > kMinExtent ? e : kMinExtent;
}

// Bullet's box takes half-sizes: size 2 at scale 3 gives 3. A sphere cannot be stretched, so it
// takes the largest axis: radius 0.5 at scale (1, -3, 2) gives 1.5. Any type other than a box
// becomes a sphere.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 scale) {
    if (shape.type == ColliderShape::Type::Box) {
        return std::make_unique<btBoxShape>(btVector3(SafeExtent(shape.size.x * scale.x / 2),
                                                      SafeExtent(shape.size.y * scale.y / 2),
                                                      SafeExtent(shape.size.z * scale.z / 2)));
    }
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(SafeExtent(shape.radius * largest));
}

}  // namespace

BodyFields BodyFields::Of(const Rigidbody& body) {
    return {body.mass,        body.isKinematic, body.useGravity,
            body.constraints, body.drag,        body.angularDrag};
}

// The two combine hooks and `gDeactivationTime` are Bullet globals: they hold for every Bullet
// world in the process, not only this one.
BulletWorld::BulletWorld(Scene& scene) : _scene(&scene) {
    // Touching surfaces average their friction and bounce (Bullet multiplies by default).
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    _world.setGravity(ToBt(_gravity));
    // An installed filter replaces Bullet's own group and mask test, which is why `PairFilter` has
    // to repeat it.
    _world.getPairCache()->setOverlapFilterCallback(&_filter);
    // A body still for this long may sleep (Bullet's default is 2 s). A heap is one island, and
    // every tile taken from it wakes all of it: it must fall asleep again soon.
    gDeactivationTime = kStillSecondsBeforeSleep;
}

// `_entries` is declared after `_world` and so is destroyed first. Without this loop the world
// would be left holding pointers to freed collision objects when its own destructor runs.
BulletWorld::~BulletWorld() {
    for (auto& [serial, entry] : _entries)
        RemoveFromWorld(*entry);
}

void BulletWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    // Bullet hands the new gravity only to awake bodies; sleeping ones get it and wake too.
    for (auto& [serial, entry] : _entries) {
        // This looks at the settings last applied; a `useGravity` changed since then is picked up
        // by the next `Sync`.
        if (entry->GetKind() != BulletEntry::Kind::Dynamic || !entry->applied.useGravity)
            continue;
        entry->rigid->setGravity(ToBt(gravity));
        entry->rigid->activate(true);
    }
}

// Bullet is given an object's group and mask only when the object is added, so each entry is taken
// out and put back for the new matrix to count.
void BulletWorld::SetMatrix(const CollisionMatrix& matrix) {
    _matrix = matrix;
    for (auto& [serial, entry] : _entries) {
        RemoveFromWorld(*entry);
        AddToWorld(*entry);
    }
}

BulletEntry* BulletWorld::Find(const GameObject& object) const {
    auto it = _byObject.find(&object);
    return it == _byObject.end() ? nullptr : it->second;
}

// The entry sits behind a `unique_ptr`, so its address stays the same until it is erased;
// `_byObject`, `_rescaled` and Bullet's user pointers rely on that. Serials start at 1 and are not
// reused, so `_entries` runs in order of creation.
BulletEntry& BulletWorld::FindOrAdd(GameObject& object) {
    if (BulletEntry* entry = Find(object))
        return *entry;
    auto entry = std::make_unique<BulletEntry>();
    entry->serial = ++_nextEntry;
    entry->object = &object;
    BulletEntry& raw = *entry;
    _entries.emplace(raw.serial, std::move(entry));
    _byObject.emplace(&object, &raw);
    return raw;
}

// The serial is given on the first join and kept through leaving and joining again, since contact
// keys and result order depend on it; 0 means none yet. `_world` must be set before `Rebuild`,
// because `BuildParts` skips colliders without one.
void BulletWorld::Join(Collider& collider, PhysicsWorld& world) {
    collider._world = &world;
    if (collider._serial == 0)
        collider._serial = ++_nextCollider;
    Rebuild(FindOrAdd(collider.Object()));
}

// Clearing `_world` first is what makes the rebuild drop this collider. If it was the last part of
// an object without a body, the entry goes as well.
void BulletWorld::Leave(Collider& collider) {
    collider._world = nullptr;
    if (BulletEntry* entry = Find(collider.Object()))
        Rebuild(*entry);
}

void BulletWorld::Join(Rigidbody& body, PhysicsWorld& world) {
    body._world = &world;
    Rebuild(FindOrAdd(body.Object()));
}

// The object's solid colliders stay behind as static ones: with no body, `BuildParts` gives each
// its own collision object.
void BulletWorld::Leave(Rigidbody& body) {
    body._world = nullptr;
    body._velocity = {};
    body._angularVelocity = {};
    if (BulletEntry* entry = Find(body.Object()))
        Rebuild(*entry);
}

// The order matters: neighbours are found through manifolds that removal discards, and the Bullet
// objects must be out of the world before `BuildParts` frees them and their shapes. May erase
// `entry`, so callers must not use it afterwards unless they know a part or body remains.
void BulletWorld::Rebuild(BulletEntry& entry) {
    WakeTouching(entry);   // what rested on the old shapes must notice they changed or left
    if (entry.rescaled) {  // its old pairs go with it
        // `_rescaled` holds plain pointers, and this entry may be erased below.
        std::erase(_rescaled, &entry);
        entry.rescaled = entry.wakeNeighbours = false;
    }
    RemoveFromWorld(entry);
    Rigidbody* found = entry.object->GetComponent<Rigidbody>();
    Rigidbody* body = found && found->_world ? found : nullptr;
    // Read before the rigid body is reset, as `BuildBody` needs to know what the body was until
    // now.
    const bool wasKinematic = entry.rigid && entry.applied.isKinematic;
    // The rigid body belongs to one particular component; the same component keeps it through a
    // rebuild.
    if (body != entry.body)
        entry.rigid.reset();
    entry.body = body;
    BuildParts(entry);
    if (entry.parts.empty() && !entry.body) {
        _byObject.erase(entry.object);
        _entries.erase(entry.serial);  // `entry` is gone from here on
        return;
    }
    if (entry.body)
        BuildBody(entry, wasKinematic);
    AddToWorld(entry);
    // A sleeping body whose shape, layer or mass changed must look at its contacts again.
    if (entry.GetKind() == BulletEntry::Kind::Dynamic)
        entry.rigid->activate(true);
}

// Records the layer, scale, pose and collider fields as built; `NeedsRebuild` and `SyncEntry`
// compare against these later. `entry.body` must already be current, since it decides which
// colliders get their own object.
void BulletWorld::BuildParts(BulletEntry& entry) {
    const Transform& transform = entry.object->GetTransform();
    entry.parts.clear();
    entry.childPart.clear();
    entry.layer = entry.object->Layer();
    entry.scale = SafeScale(transform.LossyScale());
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    for (const auto& component : entry.object->Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->_world)
            continue;
        BulletPart part;
        part.collider = collider;
        part.shape = collider->Shape();
        part.isTrigger = collider->isTrigger;
        part.material = collider->material;
        part.btShape = MakeShape(part.shape, entry.scale);
        part.offset.setIdentity();
        // The centre is scaled with its sign: centre x 1 at scale -2 lands at -2.
        part.offset.setOrigin(ToBt(Vector3::Scale(part.shape.center, entry.scale)));
        if (!entry.body || part.isTrigger) {
            part.own = std::make_unique<btCollisionObject>();
            part.own->setCollisionShape(part.btShape.get());
            if (part.isTrigger) {
                part.own->setCollisionFlags(part.own->getCollisionFlags() |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
            part.own->setFriction(part.material.friction);
            part.own->setRestitution(part.material.bounciness);
            part.own->setUserPointer(&entry);
            // The index this part is about to take in `entry.parts`, which lets `PartAt` find it.
            // The pointers given to Bullet survive growth of the vector, as the shape and the
            // object are allocated separately.
            part.own->setUserIndex(static_cast<int>(entry.parts.size()));
        }
        entry.parts.push_back(std::move(part));
    }
}

void BulletWorld::AddToWorld(BulletEntry& entry) {
    // One bit per layer: layer 3 becomes 8. The mask holds the layers the matrix lets it meet.
    const int group = static_cast<int>(1u << entry.layer);
    const int mask = static_cast<int>(_matrix.Mask(entry.layer));
    const btTransform pose(ToBt(entry.rotation), ToBt(entry.position));
    if (entry.rigid)
        _world.addRigidBody(entry.rigid.get(), group, mask);
    for (BulletPart& part : entry.parts) {
        if (!part.own)
            continue;
        part.own->setWorldTransform(pose * part.offset);
        _world.addCollisionObject(part.own.get(), group, mask);
    }
}

// The checks make this harmless for an entry that was never added, such as a new one on its first
// `Rebuild`.
void BulletWorld::RemoveFromWorld(BulletEntry& entry) {
    if (entry.rigid && entry.rigid->isInWorld())
        _world.removeRigidBody(entry.rigid.get());
    for (BulletPart& part : entry.parts) {
        if (part.own && part.own->getBroadphaseHandle())
            _world.removeCollisionObject(part.own.get());
    }
}

void BulletWorld::Place(BulletEntry& entry) {
    const btTransform pose(ToBt(entry.rotation), ToBt(entry.position));
    if (entry.rigid) {
        entry.rigid->setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
        // velocity from the move, so it pushes what it runs into. A dynamic one jumps.
        if (entry.GetKind() == BulletEntry::Kind::Dynamic) {
            entry.rigid->setInterpolationWorldTransform(pose);
            entry.rigid->activate(true);
        }
    }
    for (BulletPart& part : entry.parts) {
        if (part.own)
            part.own->setWorldTransform(pose * part.offset);
    }
    // The manifolds still describe the contacts from before the move, so this finds what was
    // resting on the object at its old place.
    if (!entry.rigid)
        WakeTouching(entry);
    _aabbsStale = true;
}

void BulletWorld::WakeTouching(const BulletEntry& entry) {
    const int manifolds = _dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(m);
        const auto* entry0 = static_cast<const BulletEntry*>(manifold.getBody0()->getUserPointer());
        const auto* entry1 = static_cast<const BulletEntry*>(manifold.getBody1()->getUserPointer());
        // A manifold is enough, even one without contact points, so a close neighbour may be woken
        // as well.
        const BulletEntry* other = entry0 == &entry ? entry1 : entry1 == &entry ? entry0 : nullptr;
        if (other && other->rigid)
            other->rigid->activate(true);
    }
}

// Covers only changes to what is already built. Added or removed components come through `Join`
// and `Leave`, the pose through `Place`, and drag, constraints and gravity use through
// `ApplyMotion`.
bool BulletWorld::NeedsRebuild(const BulletEntry& entry) const {
    if (entry.object->Layer() != entry.layer)
        return true;
    if (entry.body) {
        const BodyFields now = BodyFields::Of(*entry.body);
        if (now.isKinematic != entry.applied.isKinematic || now.mass != entry.applied.mass)
            return true;
    }
    for (const BulletPart& part : entry.parts) {
        const Collider& c = *part.collider;
        if (c.Shape() != part.shape || c.isTrigger != part.isTrigger ||
            c.material != part.material) {
            return true;
        }
    }
    return false;
}

bool BulletWorld::Rescale(BulletEntry& entry, Vector3 scale) {
    // Refused before anything is changed, so `SyncEntry` can fall back on a full rebuild.
    if (entry.compound)
        return false;
    // What rests on a shrinking body must not hang in the air: it is woken (its rest clock
    // starts again). A growing dynamic body pushes its neighbours awake itself; a kinematic or
    // static one wakes them by hand.
    const bool shrinks = scale.x * scale.x + scale.y * scale.y + scale.z * scale.z <
                         entry.scale.x * entry.scale.x + entry.scale.y * entry.scale.y +
                             entry.scale.z * entry.scale.z;
    const bool dynamic = entry.GetKind() == BulletEntry::Kind::Dynamic;
    if (dynamic)
        entry.rigid->activate(true);
    // Several rescales may come before `SettleRescaled`, and an earlier request to wake must not
    // be lost. `shrinks` compares squared lengths: from (2, 2, 2) to (1, 1, 1) is 12 down to 3.
    entry.wakeNeighbours = entry.wakeNeighbours || !dynamic || shrinks;
    // The flag keeps an entry from being listed twice.
    if (!entry.rescaled)
        _rescaled.push_back(&entry);
    entry.rescaled = true;
    entry.scale = scale;
    // This is the pose last placed, not the live one; if the object has moved too, `SyncEntry`
    // calls `Place` right after.
    const btTransform pose(ToBt(entry.rotation), ToBt(entry.position));
    for (BulletPart& part : entry.parts) {
        // A shape of the same kind: the pairs' cached collision algorithms stay valid.
        std::unique_ptr<btCollisionShape> shape = MakeShape(part.shape, scale);
        part.offset.setOrigin(ToBt(Vector3::Scale(part.shape.center, scale)));
        if (part.own) {
            part.own->setCollisionShape(shape.get());
            part.own->setWorldTransform(pose * part.offset);
            _world.updateSingleAabb(part.own.get());
        } else {
            entry.rigid->setCollisionShape(shape.get());
        }
        // The old shape is freed only here, once Bullet already points at the new one.
        part.btShape = std::move(shape);
    }
    if (entry.rigid) {
        UpdateMass(entry);
        _world.updateSingleAabb(entry.rigid.get());
    }
    return true;
}

void BulletWorld::SettleRescaled() {
    if (_rescaled.empty())
        return;
    // Bullet keeps contact points in each body's own frame: those of the old size would hold a
    // shrunk body up (or a grown one in) where its surface no longer is. The pairs stay; their
    // points are found afresh in the next step. One walk over the manifolds serves every body
    // rescaled since the last.
    const int manifolds = _dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(m);
        auto* entry0 = static_cast<BulletEntry*>(manifold.getBody0()->getUserPointer());
        auto* entry1 = static_cast<BulletEntry*>(manifold.getBody1()->getUserPointer());
        const bool rescaled0 = entry0 && entry0->rescaled, rescaled1 = entry1 && entry1->rescaled;
        if (!rescaled0 && !rescaled1)
            continue;
        // Empties the manifold but leaves it in place, so the pair itself survives.
        manifold.clearManifold();
        if (rescaled0 && entry0->wakeNeighbours && entry1 && entry1->rigid)
            entry1->rigid->activate(true);
        if (rescaled1 && entry1->wakeNeighbours && entry0 && entry0->rigid)
            entry0->rigid->activate(true);
    }
    // Flags and list are cleared together, or a later `Rescale` would skip listing the entry.
    for (BulletEntry* entry : _rescaled)
        entry->rescaled = entry->wakeNeighbours = false;
    _rescaled.clear();
}

void BulletWorld::SyncEntry(BulletEntry& entry) {
    // Clamped in the same way as the stored scale; otherwise an object scaled to zero would look
    // changed on every sync.
    const Vector3 scale = SafeScale(entry.object->GetTransform().LossyScale());
    // `Rescale` alters the entry, so it is tried only when nothing else calls for a rebuild and
    // the scale really differs. `Rebuild` also reads the current pose, so nothing is left to do
    // after it.
    if (NeedsRebuild(entry) || (scale != entry.scale && !Rescale(entry, scale))) {
        Rebuild(entry);
        _aabbsStale = true;
        return;
    }
    if (entry.body) {
        const BodyFields before = entry.applied;
        if (BodyFields::Of(*entry.body) != before)
            ApplyMotion(entry, before);
    }
    const Transform& transform = entry.object->GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // An exact comparison: `WriteBack` stores the pose it wrote, so a difference here means
    // something else moved the object.
    if (position != entry.position || rotation != entry.rotation) {
        entry.position = position;
        entry.rotation = rotation;
        Place(entry);
    }
}

void BulletWorld::Sync() {
    const float step = _scene->GetTime().fixedDeltaTime;
    // Damping is computed for one step length, so a new length means applying it again to each
    // body. `_dampingStep` starts at 0, so the first sync with a nonzero step counts as new.
    const bool newStep = step != _dampingStep;
    _dampingStep = step;
    // Advance before syncing: a sync never erases an entry, but stays safe if it did.
    for (auto it = _entries.begin(); it != _entries.end();) {
        BulletEntry& entry = *(it++)->second;
        if (newStep && entry.body)
            ApplyMotion(entry, entry.applied);
        SyncEntry(entry);
    }
    SettleRescaled();
}

void BulletWorld::Step(float dt, ContactSamples& touching) {
    Sync();
    // Taken after `Sync`, so changes made since the last step are included, and before the solver
    // alters them. Objects without a rigid body get zero.
    for (auto& [serial, entry] : _entries) {
        entry->velocityBeforeStep =
            entry->rigid ? FromBt(entry->rigid->getLinearVelocity()) : Vector3{};
    }
    _world.stepSimulation(dt, 0);  // no substeps: exactly one step of `dt`
    _aabbsStale = false;
    WriteBack();
    CollectContacts(touching);
}

// Only dynamic bodies are moved by Bullet; for static and kinematic ones the scene's transform
// leads.
void BulletWorld::WriteBack() {
    for (auto& [serial, entry] : _entries) {
        if (entry->GetKind() != BulletEntry::Kind::Dynamic)
            continue;
        const btTransform& pose = entry->rigid->getWorldTransform();
        Transform& transform = entry->object->GetTransform();
        transform.SetPosition(FromBt(pose.getOrigin()));
        transform.SetRotation(FromBt(pose.getRotation()));
        // Read back from the transform, not copied from Bullet, so that any rounding on the way
        // does not make `SyncEntry` see a move and wake a sleeping body.
        entry->position = transform.Position();
        entry->rotation = transform.Rotation();
        // On a dynamic body the parts with their own object are its triggers, which Bullet does
        // not carry along.
        for (BulletPart& part : entry->parts) {
            if (part.own)
                part.own->setWorldTransform(pose * part.offset);
        }
    }
}

// An object made by `BuildParts` has a user index of 0 or more, which is its part's index. A rigid
// body goes through `childPart` instead: with {0, 2}, where part 1 is a trigger, child 1 gives
// part 2, and child -1 falls back to part 0. A body with only triggers has no solid part and gives
// null.
const BulletPart* BulletWorld::PartAt(const btCollisionObject* object, int childIndex) {
    const auto* entry = static_cast<const BulletEntry*>(object->getUserPointer());
    if (!entry)
        return nullptr;
    const int own = object->getUserIndex();
    if (own >= 0) {
        const auto index = static_cast<std::size_t>(own);
        return index < entry->parts.size() ? &entry->parts[index] : nullptr;
    }
    if (entry->childPart.empty())
        return nullptr;
    const auto child = static_cast<std::size_t>(childIndex);
    const std::size_t index = childIndex >= 0 && child < entry->childPart.size() ? child : 0;
    return &entry->parts[entry->childPart[index]];
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    const auto* entryA = static_cast<const BulletEntry*>(objectA->getUserPointer());
    const auto* entryB = static_cast<const BulletEntry*>(objectB->getUserPointer());
    // An object without an entry is judged by the layer masks alone.
    if (!entryA || !entryB)
        return true;
    if (entryA == entryB)
        return false;  // the parts of one object never meet
    using Kind = BulletEntry::Kind;
    // The kind belongs to the whole entry, so a trigger on a dynamic body counts as dynamic. A
    // change of kind rebuilds the entry, and its pairs are judged again.
    const Kind kindA = entryA->GetKind();
    const Kind kindB = entryB->GetKind();
    // A trigger needs only one side that is not static, so a kinematic body is noticed by a static
    // trigger.
    if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) {
        return kindA != Kind::Static || kindB != Kind::Static;
    }
    // Solid pairs need a dynamic side: a kinematic body against a static wall forms no pair, and
    // so gives no contact samples either.
    return kindA == Kind::Dynamic || kindB == Kind::Dynamic;
}

}  // namespace tuvelo
