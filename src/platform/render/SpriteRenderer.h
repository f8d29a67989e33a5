#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

/// Whether a sprite renderer is cut by the sprite masks whose range holds its sorting.
enum class SpriteMaskInteraction { None, VisibleInsideMask };

/// Draws a sprite in the object's xy plane, tinted by `color`, sorted by layer then order.
class SpriteRenderer : public Renderer {
public:
    /// Shared with the sprite lists that loaded it; none draws nothing.
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// The sprite's name, empty without one.
    std::string_view SpriteName() const { return sprite ? std::string_view(sprite->name) : ""; }

    std::string_view SortingLayerName() const;
    int SortingLayerId() const { return _sortingLayer; }
    /// An unknown name is refused (logged) and the layer stays as it was.
    bool SetSortingLayerName(std::string_view name);

    Bounds WorldBounds() const override;

private:
    int _sortingLayer = 0;
};

}  // namespace tuvelo
