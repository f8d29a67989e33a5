#pragma once

#include "match/players/ScoringContent.h"

namespace tuvelo {

class GameObject;
class TileAppearanceController;
class TileTransformController;

/// The tile template's motion and looks, as the scene assembly adds them.
struct TileControllers {
    TileTransformController* transform = nullptr;
    TileAppearanceController* appearance = nullptr;
};

/// Adds both controllers to a tile (after its `Tile`, its body and its children exist) with the
/// values of `scoring.json`; the tinted body is the first mesh renderer below the tile, which
/// starts in the deselect colour.
TileControllers AddTileControllers(GameObject& tile, const ScoringSettings& settings);

void Apply(TileTransformController& controller, const ScoringSettings::Motion& motion);
void Apply(TileAppearanceController& controller, const ScoringSettings::Looks& looks);

}  // namespace tuvelo
