#pragma once

#include <string>
#include <vector>

#include "match/tiles/Tile.h"
#include "platform/Math.h"

namespace tuvelo {

class TileController;

/// A tile of the tutorial's own field: chosen only as the script allows (`MatchTutorial::
/// UserChoose`), never under physics, and, when taken back from a holder, gliding back to where
/// it floated instead of being shot into the box.
class TutorialTile : public Tile {
public:
    /// The tile's motion and looks, switched on with the tile.
    std::vector<TileController*> controllers;

    /// Where the tile stood when it was activated.
    Vector3 InitPosition() const { return _initPosition; }
    /// Whether the script lets the player choose this tile now.
    bool IsCorrectUserChooseState() const;

protected:
    void AfterEnable() override;
    /// Tutorial tiles keep their body and layer as they are.
    void ActivePhysics(bool /*on*/) override {}
    /// Back to its starting place in 0.5 seconds.
    void ShootTile() override;
    bool IsChooseable(GameObject* obj, const std::string& touchControllerID) override;
    /// The same test as choosing: in the tutorial a finger may rest on a tile in a holder.
    bool IsSelectable(GameObject* obj, const std::string& touchControllerID) override;

private:
    Vector3 _initPosition;
};

}  // namespace tuvelo
