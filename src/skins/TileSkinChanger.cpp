#include "skins/TileSkinChanger.h"

#include "match/motion/TileAppearanceController.h"
#include "platform/Scene.h"

namespace tuvelo {

void TileColorChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    const Color color = skin.Color();
    for (TileAppearanceController* looks :
         GetScene().FindObjectsOfType<TileAppearanceController>(true)) {
        const bool atRest = looks->CurrentColor() == looks->deselectColor;
        looks->deselectColor = color;
        if (atRest && !looks->ColorTween().IsActive())
            looks->ChangeColor(color);
    }
}

}  // namespace tuvelo
