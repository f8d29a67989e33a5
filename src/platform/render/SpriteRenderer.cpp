/*
 * Sets a sprite renderer's sorting layer by name and works out the world box around its picture.
 * The layer is held as an ID and turned back into a name on request; the box comes from the
 * sprite's size and pivot and the object's transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SortingLayers.h"

namespace tuvelo {

std::string_view SpriteRenderer::SortingLayerName() const {
    return SortingLayers::IdToName(_sortingLayer);
}

bool SpriteRenderer::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayers::NameToId(name);
    if (id < 0) {
        Log::Error("no sorting layer named '" + std::string(name) + "' (sprite renderer on '" +
                   Object().Name() + "'); it stays on '" + std::string(SortingLayerName()) + "'");
        return false;
    }
    _sortingLayer = id;
    return true;
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (!sprite)
        return {t.Position(), Vector3::Zero()};
    const Vector2 size = sprite->WorldSize();
    // A 200 by 100 picture at 100 pixels per unit is 2 by 1 units; with the pivot at 0.5, 0.5,
    // left is -1 and bottom is -0.5.
    const float left = -sprite->pivot.x * size.x;
    const float bottom = -sprite->pivot.y * size.y;
    Bounds b{t.TransformPoint({left, bottom, 0}), Vector3::Zero()};
    // All four corners are taken because a rotated object can have any of them outermost; two
    // opposite ones could give too small a box.
    b.Encapsulate(t.TransformPoint({left + size.x, bottom, 0}));
    b.Encapsulate(t.TransformPoint({left, bottom + size.y, 0}));
    b.Encapsulate(t.TransformPoint({left + size.x, bottom + size.y, 0}));
    return b;
}

}  // namespace tuvelo
