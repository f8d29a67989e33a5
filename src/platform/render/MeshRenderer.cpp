/*
 * Holds the material a renderer draws with, copying it on the first request for write access, and
 * measures the mesh in world space. `_own` records whether the current material is this renderer's
 * private copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Transform.h"

namespace tuvelo {

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material)
    : _material(material ? std::move(material) : std::make_shared<Material>()) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null becomes a fresh default, so `GetMaterial` can dereference `_material` without a test.
    _material = material ? std::move(material) : std::make_shared<Material>();
    // Makes the next `GetMaterial` copy again instead of changing the newly shared material.
    _own = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!_own) {
        _material = std::make_shared<Material>(*_material);
        _own = true;
    }
    return *_material;
}

void MeshRenderer::SetMaterial(const Material& material) {
    _material = std::make_shared<Material>(material);
    _own = true;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (mesh.vertices.empty())
        return {t.Position(), Vector3::Zero()};
    // Starts at a real vertex; an empty box at zero would stretch the result to the world origin.
    Bounds b{t.TransformPoint(mesh.vertices.front()), Vector3::Zero()};
    for (const Vector3& v : mesh.vertices)
        b.Encapsulate(t.TransformPoint(v));
    return b;
}

}  // namespace tuvelo
