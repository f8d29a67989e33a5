#pragma once

#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteRenderer;

/// A shape that sprite renderers set to `VisibleInsideMask` are drawn through: such a renderer
/// shows only where the sprite of some enabled mask covers it. A mask is not drawn itself. It
/// acts on the renderers whose sorting lies above its back end and up to its front end (layer
/// first, then order), so masks of one range cut the renderers of that range and no others.
class SpriteMask : public Component {
public:
    /// The shape: its opaque pixels let the masked renderers through. None masks nothing.
    std::shared_ptr<const Sprite> sprite;
    int backSortingOrder = 0;
    int frontSortingOrder = 0;

    int BackSortingLayerId() const { return _backLayer; }
    int FrontSortingLayerId() const { return _frontLayer; }
    /// An unknown name is refused (logged) and the layer stays as it was.
    bool SetBackSortingLayerName(std::string_view name);
    bool SetFrontSortingLayerName(std::string_view name);

    /// Whether a renderer of this sorting is cut by this mask's range.
    bool IsInRange(int sortingLayerId, int sortingOrder) const;
    /// Active, enabled, with a sprite, and `renderer` is masked and in range.
    bool Masks(const SpriteRenderer& renderer) const;

private:
    bool SetLayer(int& layer, std::string_view name, const char* end);

    int _backLayer = 0;
    int _frontLayer = 0;
};

}  // namespace tuvelo
