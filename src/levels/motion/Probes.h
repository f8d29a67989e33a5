#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/render/Bounds.h"

namespace tuvelo {

class Collider;
class GameObject;
struct Mesh;

/// A ray probe from its object towards its first child (the aim): one cast per layer mask.
class RaycastGun : public Component {
public:
    std::vector<LayerMask> layers;
    float maxDistance = 100;
    /// Debug drawing is the editor's; the flag and colour are kept for the layout.
    bool drawRay = false;
    Color rayColor{1, 0, 0, 1};

    /// The collider hit by each cast that hit, in layer order.
    std::vector<Collider*> Shoot() const;

protected:
    void Awake() override;

private:
    Transform* _aim = nullptr;
};

/// The guns among its active descendants, shot together.
class RaycastGuns : public Component {
public:
    std::vector<RaycastGun*> raycastGuns;
    std::vector<Collider*> Shoot() const;

protected:
    void Awake() override;
};

namespace Bound {
/// Its renderer's box, or a box of no size at its position; every active direct child's box
/// (computed the same way) joins unless it has no depth or the child is `exceptedChild`.
Bounds GetBounds(const GameObject& target, const GameObject* exceptedChild = nullptr);
}  // namespace Bound

/// Random points of a mesh, in mesh coordinates, from the shared random generator.
namespace SelectRandomMeshPoints {
/// A triangle picked by index (not by area), and a point inside it.
Vector3 GetRandomPointOnSurface(const Mesh& m);
Vector3 GetRandomPointInsideConvex(const Mesh& m);
Vector3 GetRandomPointInsideNonConvex(const Mesh& m, Vector3 pointWhichSeesAll);
/// The mean of the vertices; zero for a mesh without any.
Vector3 GetCenterPoint(const Mesh& m);
}  // namespace SelectRandomMeshPoints

}  // namespace tuvelo
