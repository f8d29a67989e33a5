// Ray casts and overlap tests.
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/BulletWorld.h"

namespace tuvelo {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// A collision object of ours on a layer of `mask`, and not a trigger unless triggers count.
bool Wanted(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    // `AddToWorld` gives an object the single group bit of its layer: layer 3 has group 8 and
    // passes a mask of 12 (layers 2 and 3) but not a mask of 4.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0)
        return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object->getUserPointer())
        return false;
    // `BuildParts` marks triggers with `CF_NO_CONTACT_RESPONSE`, which is what
    // `hasContactResponse` looks at.
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };

    RayCollector(LayerMask mask_, QueryTriggers triggers_) : mask(mask_), triggers(triggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        const btVector3 normal = normalInWorld
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // Bullet reports a compound's child index in `m_triangleIndex`. A plain shape has no shape
        // info and gives -1, which `PartAt` reads as the first solid part.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({result.m_collisionObject, child, result.m_hitFraction, normal});
        return m_closestHitFraction;  // unchanged: every hit along the ray is wanted
    }

    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Hit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& probe_, LayerMask mask_, QueryTriggers triggers_)
        : probe(&probe_), mask(mask_), triggers(triggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        if (point.getDistance() > 0)
            return 0;  // near, not touching
        // Bullet may hand over the pair in either order, so the child index must be taken from the
        // side that is not the probe.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other = (probeFirst ? wrap1 : wrap0)->getCollisionObject();
        if (const BulletPart* part = BulletWorld::PartAt(other, probeFirst ? index1 : index0)) {
            // A collider touched at several points is added several times; `Overlap` removes the
            // repeats.
            parts.push_back(part);
        }
        return 0;
    }

    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<const BulletPart*> parts;
};

}  // namespace

// Gathers the hits through `RayCollector`, then orders them by distance and, where equal, by
// collider serial. `direction` may have any length above zero. Unusable input or an empty world
// gives an empty list.
std::vector<RaycastHit> BulletWorld::RayHits(Vector3 origin, Vector3 direction, float maxDistance,
                                             LayerMask mask, QueryTriggers triggers) {
    const float length = direction.Length();
    // `!(x > 0)` also turns away NaN, which `x <= 0` would let through. An infinite `maxDistance`
    // is allowed, as it is cut to `reach` below.
    if (!Finite(origin) || !Finite(direction) || !(length > 0) || !(maxDistance > 0))
        return {};
    Sync();
    if (_entries.empty())
        return {};
    // `Place` moves objects without refreshing their boxes, so the broadphase could miss them at
    // their new position.
    if (_aabbsStale) {
        _world.updateAabbs();
        _aabbsStale = false;
    }
    // An unlimited ray stops just past everything in the world: a far end point would cost the
    // hit distances their precision.
    btVector3 low, high;
    _broadphase.getBroadphaseAabb(low, high);
    const Vector3 centre = FromBt((low + high) * 0.5f);
    // The distance to the centre plus half the diagonal covers the farthest corner. For a world
    // from -10 to 10 on each axis and an origin at (0, 50, 0) it is 50 + 17.3 + 1 = 68.3: an
    // infinite ray is cast 68.3 long, one of 5 stays 5.
    const float reach = Vector3::Distance(origin, centre) + FromBt(high - low).Length() / 2 + 1;
    const float distance = std::min(maxDistance, reach);
    const Vector3 unit = direction / length;
    RayCollector collector(mask, triggers);
    _world.rayTest(ToBt(origin), ToBt(origin + unit * distance), collector);

    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    for (const RayCollector::Hit& hit : collector.hits) {
        const BulletPart* part = PartAt(hit.object, hit.child);
        if (!part)
            continue;
        RaycastHit out;
        out.collider = part->collider;
        out.object = &part->collider->Object();
        // The fraction is of the shortened ray, not of `maxDistance`: 0.25 of a cast 20 long is 5.
        out.distance = hit.fraction * distance;
        out.point = origin + unit * out.distance;
        out.normal = FromBt(hit.normal).Normalized();
        found.emplace_back(part->collider->_serial, out);
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (auto& [serial, hit] : found)
        hits.push_back(hit);
    return hits;
}

// The probe lives on the stack and is not added to the world; it uses `shape` for this call only.
std::vector<Collider*> BulletWorld::Overlap(btCollisionShape& shape, const btTransform& pose,
                                            LayerMask mask, QueryTriggers triggers) {
    Sync();
    if (_aabbsStale) {
        _world.updateAabbs();
        _aabbsStale = false;
    }
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(probe, mask, triggers);
    _world.contactTest(&probe, collector);
    std::vector<Collider*> colliders;
    for (const BulletPart* part : collector.parts)
        colliders.push_back(part->collider);
    // Repeats must be neighbours for `unique` to drop them. Sorting by serial, not by address,
    // keeps the order independent of where colliders lie in memory.
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* x, const Collider* y) { return x->_serial < y->_serial; });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return colliders;
}

}  // namespace tuvelo
