#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace tuvelo {

/// Draws a mesh with a material. Several renderers may share one material until one of them
/// asks for `GetMaterial()`, which gives it its own copy from then on, as tints must not
/// spread to every tile.
class MeshRenderer : public Renderer {
public:
    Mesh mesh = Mesh::Box();

    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> material);

    /// The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material, copied from the shared one on first use.
    Material& GetMaterial();
    /// Replaces this renderer's material by its own copy of `material`.
    void SetMaterial(const Material& material);
    bool HasOwnMaterial() const { return _own; }

    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Material> _material;
    bool _own = false;
};

}  // namespace tuvelo
