/*
 * Puts the tutorial's choice rule on top of the ordinary tile's: a tile can be chosen or selected
 * only when both Tile::IsChooseable and the static MatchTutorial::UserChoose agree. Activation
 * also records the position that ShootTile later glides back to, so AfterEnable must run before a
 * tile is returned.
 */
#include "match/tutorial/TutorialTile.h"

#include "match/motion/TileController.h"
#include "match/tutorial/MatchTutorial.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

void TutorialTile::AfterEnable() {
    Tile::AfterEnable();
    for (TileController* controller : controllers) {
        if (controller != nullptr)
            controller->SetEnabled(true);
    }
    _initPosition = GetTransform().Position();
}

void TutorialTile::ShootTile() {
    TransformTweens::Move(Tweens(), GetTransform(), _initPosition, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetOwner(this);
}

bool TutorialTile::IsChooseable(GameObject* obj, const std::string& touchControllerID) {
    return Tile::IsChooseable(obj, touchControllerID) && IsCorrectUserChooseState();
}

bool TutorialTile::IsSelectable(GameObject* obj, const std::string& touchControllerID) {
    return Tile::IsChooseable(obj, touchControllerID) && IsCorrectUserChooseState();
}

bool TutorialTile::IsCorrectUserChooseState() const {
    switch (MatchTutorial::UserChoose) {
        case TutorialUserChoose::UserIgnored:
            return false;
        case TutorialUserChoose::UserAllowed:
            return true;
        case TutorialUserChoose::SpecificTileAllowed:
            // Compares addresses, so exactly one tile passes, and none does while
            // SpecificChoosableTile is null.
            return MatchTutorial::SpecificChoosableTile == this;
        case TutorialUserChoose::UserAllowedInGround:
            return !InList();
        case TutorialUserChoose::UserAllowedInHolder:
            return InList();
    }
    // Reached only if UserChoose holds a value without a case above; the tile then stays
    // unchoosable.
    return false;
}

}  // namespace tuvelo
