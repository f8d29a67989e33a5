/*
 * Decides which sprite renderers a mask cuts, and sets the two ends of its sorting range. Both
 * layer setters go through one helper that changes a layer only after its name resolves, and the
 * mask test compares a renderer's layer and order with the stored ends.
 */
#include "platform/render/SpriteMask.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace tuvelo {

bool SpriteMask::SetBackSortingLayerName(std::string_view name) {
    return SetLayer(_backLayer, name, "back");
}

bool SpriteMask::SetFrontSortingLayerName(std::string_view name) {
    return SetLayer(_frontLayer, name, "front");
}

bool SpriteMask::SetLayer(int& layer, std::string_view name, const char* end) {
    const int id = SortingLayers::NameToId(name);
    if (id < 0) {
        Log::Error("no sorting layer named '" + std::string(name) + "' (" + end +
                   " of the sprite mask on '" + Object().Name() + "'); it stays on '" +
                   std::string(SortingLayers::IdToName(layer)) + "'");
        return false;
    }
    layer = id;
    return true;
}

// With the back at (0, 0) and the front at (0, 5), order 0 of layer 0 is out, 1 and 5 are in, and
// 6 is out. Equal ends, as a new mask has, hold nothing.
bool SpriteMask::IsInRange(int sortingLayerId, int sortingOrder) const {
    const std::pair<int, int> sorting{sortingLayerId, sortingOrder};
    return sorting > std::pair{_backLayer, backSortingOrder} &&
           sorting <= std::pair{_frontLayer, frontSortingOrder};
}

bool SpriteMask::Masks(const SpriteRenderer& renderer) const {
    return IsActiveAndEnabled() && sprite &&
           renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask &&
           IsInRange(renderer.SortingLayerId(), renderer.sortingOrder);
}

}  // namespace tuvelo
