/*
 * Equips a tile with its two controllers and fills their public fields from the settings, motion
 * for the transform controller and looks for the appearance controller. Each controller is added
 * first and configured right after, so whatever it does while being added still sees the defaults
 * of its header. The Apply overloads only assign fields: they start no tween and recolour nothing,
 * which is why the body's resting colour is set separately at the end.
 */
#include "match/motion/TileControllers.h"

#include "match/motion/TileAppearanceController.h"
#include "match/motion/TileTransformController.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tuvelo {

void Apply(TileTransformController& controller, const ScoringSettings::Motion& motion) {
    controller.selectDistance = motion.selectDistance;
    controller.selectDuration = motion.selectDuration;
    controller.chooseDuration = motion.chooseDuration;
    // The two bounds become one range, from which each tile draws its own pop-in delay.
    controller.delayRange = Range(motion.delayMin, motion.delayMax);
    controller.chooseEase = motion.chooseEase;
    controller.shiftEase = motion.shiftEase;
    controller.shrinkEase = motion.shrinkEase;
}

void Apply(TileAppearanceController& controller, const ScoringSettings::Looks& looks) {
    controller.fillWithRandomSprite = looks.fillWithRandomSprite;
    controller.deselectColor = looks.deselectColor;
    controller.selectColor = looks.selectColor;
    controller.opponentSelectColor = looks.opponentSelectColor;
    controller.blinkColor = looks.blinkColor;
    controller.blinkDuration = looks.blinkDuration;
}

TileControllers AddTileControllers(GameObject& tile, const ScoringSettings& settings) {
    TileControllers added;
    added.transform = tile.AddComponent<TileTransformController>();
    Apply(*added.transform, settings.motion);
    added.appearance = tile.AddComponent<TileAppearanceController>();
    Apply(*added.appearance, settings.looks);
    // Stays null when the tile has no mesh renderer below it; the colour step is then skipped and
    // the tile is still returned with both controllers.
    added.appearance->renderer = tile.GetComponentInChildren<MeshRenderer>(true);
    // The looks own the body's colour: a tile rests in its deselect colour.
    if (added.appearance->renderer != nullptr) {
        added.appearance->renderer->GetMaterial().SetColor(Material::kColor,
                                                           settings.looks.deselectColor);
    }
    return added;
}

}  // namespace tuvelo
