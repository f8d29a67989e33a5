#pragma once

#include "skins/SkinChangers.h"

namespace tuvelo {

/// The tiles' colour skin. A tile's looks own its body colour (they tint it under a finger and
/// in a holder, then return to the resting colour), so this applier sets the resting colour of
/// every tile of the scene instead of painting the body, and repaints the tiles at rest.
class TileColorChanger : public SkinChanger {
public:
    TileColorChanger() : SkinChanger(SkinType::COLOR) {}

protected:
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;
};

}  // namespace tuvelo
