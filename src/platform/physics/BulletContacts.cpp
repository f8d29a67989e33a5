// Contacts, read from Bullet's manifolds after a step (never from inside Bullet's callbacks).
#include "platform/physics/BulletWorld.h"

namespace tuvelo {

// Makes one sample per collider pair, not per manifold: a compound body's manifold can hold points
// of several colliders, so each point is resolved through `PartAt` and filed under its own pair of
// serials. `Step` calls this after the solver has run.
void BulletWorld::CollectContacts(ContactSamples& samples) {
    const int manifolds = _dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const BulletPart* part0 = PartAt(object0, point.m_index0);
            const BulletPart* part1 = PartAt(object1, point.m_index1);
            if (!part0 || !part1 || part0->collider == part1->collider)
                continue;
            // Bullet's normal points from object 1 towards object 0; `a` is the earlier collider.
            const bool swapped = part0->collider->_serial > part1->collider->_serial;
            const BulletPart& a = swapped ? *part1 : *part0;
            const BulletPart& b = swapped ? *part0 : *part1;
            const auto* entryA =
                static_cast<const BulletEntry*>((swapped ? object1 : object0)->getUserPointer());
            const auto* entryB =
                static_cast<const BulletEntry*>((swapped ? object0 : object1)->getUserPointer());
            bool added = false;
            // Putting the lower serial first gives a pair the same key whichever way round Bullet
            // lists it: 7 and 3, or 3 and 7, both become {3, 7}.
            ContactSample& sample = samples.Add({a.collider->_serial, b.collider->_serial}, added);
            if (added) {
                sample.a = a.collider;
                sample.b = b.collider;
                sample.bodyA = entryA->body;
                sample.bodyB = entryB->body;
                sample.trigger = a.isTrigger || b.isTrigger;
                sample.awake = (entryA->rigid && entryA->rigid->isActive()) ||
                               (entryB->rigid && entryB->rigid->isActive());
                // The solver has already changed the live velocities by now, so the ones saved
                // before the step are used.
                sample.velocityA = entryA->velocityBeforeStep;
                sample.velocityB = entryB->velocityBeforeStep;
            }
            const Vector3 normal = FromBt(point.m_normalWorldOnB);
            const Vector3 middle =
                (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            // The stored normal points from `b` towards `a` in both orders. Points with a positive
            // distance, near but not touching, are passed on too.
            sample.points.push_back({middle, swapped ? -normal : normal, point.getDistance()});
        }
    }
    samples.Finish();
}

}  // namespace tuvelo
