/*
 * Gathers spatial facts about level objects: what lies along a ray, how large an object tree is,
 * and random or central points of a mesh. The guns fix their aim and their group in Awake, so
 * shooting before that finds nothing. Box measuring walks the object tree recursively. The mesh
 * helpers build on one surface sampler, which the inside-point functions blend with a second
 * point.
 */
#include "levels/motion/Probes.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace tuvelo {

void RaycastGun::Awake() {
    if (GameObject* first = Object().Child(0))
        _aim = &first->GetTransform();
}

std::vector<Collider*> RaycastGun::Shoot() const {
    std::vector<Collider*> hits;
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    if (physics == nullptr || _aim == nullptr)
        return hits;
    // Both ends are read in world space at each shot, so the ray follows the gun and its aim as
    // they move.
    const Vector3 from = GetTransform().Position();
    const Vector3 direction = (_aim->Position() - from).Normalized();
    // Masks are cast independently, so a collider matched by two masks appears twice and a mask
    // that hits nothing leaves no gap.
    for (LayerMask mask : layers) {
        if (auto hit = physics->Raycast(from, direction, maxDistance, mask))
            hits.push_back(hit->collider);
    }
    return hits;
}

void RaycastGuns::Awake() {
    // Gathered once; a gun added below this object later is not in the list.
    raycastGuns = Object().GetComponentsInChildren<RaycastGun>();
}

std::vector<Collider*> RaycastGuns::Shoot() const {
    std::vector<Collider*> hits;
    for (const RaycastGun* gun : raycastGuns) {
        for (Collider* c : gun->Shoot())
            hits.push_back(c);
    }
    return hits;
}

namespace Bound {
namespace {
Bounds Own(const GameObject& target, bool& hasRenderer) {
    if (auto* renderer = target.GetComponent<Renderer>()) {
        hasRenderer = true;
        return renderer->WorldBounds();
    }
    hasRenderer = false;
    return {target.GetTransform().Position(), {}};
}
}  // namespace

Bounds GetBounds(const GameObject& target, const GameObject* exceptedChild) {
    bool own = false;
    Bounds result = Own(target, own);
    // Without a renderer the starting box is only a placeholder, and the first child box with
    // depth replaces it. For a target at z = 0 and a child spanning z 1 to 3, the result spans 1
    // to 3, not 0 to 3.
    bool empty = !own;
    for (const GameObject* child : target.Children()) {
        if (child == exceptedChild || !child->ActiveInHierarchy())
            continue;
        // The exception covers direct children only; deeper levels are measured whole.
        const Bounds box = GetBounds(*child, nullptr);
        if (box.size.z == 0)
            continue;  // a flat box adds nothing to the depth the callers measure
        if (empty) {
            result = box;  // replaces the zero-size start
            empty = false;
        } else {
            result.Encapsulate(box.Min());
            result.Encapsulate(box.Max());
        }
    }
    return result;
}
}  // namespace Bound

namespace SelectRandomMeshPoints {

Vector3 GetRandomPointOnSurface(const Mesh& m) {
    const int triangles = static_cast<int>(m.triangles.size() / 3);
    if (triangles == 0)
        return {};
    // The pick is scaled to the triangle's first index: pick 2 gives 6, so the corners are entries
    // 6, 7 and 8.
    const int t = Random::Range(0, triangles) * 3;
    const Vector3 a =
        m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(t)])];
    const Vector3 b =
        m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(t + 1)])];
    const Vector3 c =
        m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(t + 2)])];
    const float u = Random::Range(0.0f, 1.0f);
    const float v = Random::Range(0.0f, 1.0f);
    // P = a + (b - a)u + (c - b)v lies inside exactly when v <= u; else it is reflected
    // through the midpoint of a and c, which brings it inside.
    Vector3 p = a + (b - a) * u + (c - b) * v;
    // With u = 0.25 and v = 0.75, p weighs a, b and c by 0.75, -0.5 and 0.75, which is outside;
    // the reflection gives 0.25, 0.5 and 0.25.
    if (v > u)
        p = a + c - p;
    return p;
}

Vector3 GetRandomPointInsideConvex(const Mesh& m) {
    const Vector3 first = GetRandomPointOnSurface(m);
    const Vector3 second = GetRandomPointOnSurface(m);
    // In a convex mesh the segment between two surface points never leaves the body, which is why
    // this needs convexity.
    return Vector3::Lerp(first, second, Random::Range(0.0f, 1.0f));
}

Vector3 GetRandomPointInsideNonConvex(const Mesh& m, Vector3 pointWhichSeesAll) {
    // Every surface point must be in straight view of the given point, in mesh coordinates, or the
    // segment may cross the outside.
    return Vector3::Lerp(pointWhichSeesAll, GetRandomPointOnSurface(m), Random::Range(0.0f, 1.0f));
}

Vector3 GetCenterPoint(const Mesh& m) {
    if (m.vertices.empty())
        return {};
    Vector3 sum;
    // Each vertex counts equally, so densely modelled areas pull the centre towards them.
    for (Vector3 v : m.vertices)
        sum += v;
    return sum / static_cast<float>(m.vertices.size());
}

}  // namespace SelectRandomMeshPoints
}  // namespace tuvelo
