/*
 * Hands the skin's colour and texture to the scene's tiles at two moments: when a skin is
 * announced and when a field is generated. The look kept from the first serves the second.
 */
#include "skins/TileSkinChanger.h"

#include "match/field/Generator.h"
#include "match/motion/TileAppearanceController.h"
#include "platform/Scene.h"

namespace tuvelo {

void TileSkinChanger::OnEnable() {
    SkinChanger::OnEnable();
    _fieldSubs += Generator::OnGenerated.Subscribe(
        [this](const std::vector<std::string>&) { ApplyToEveryTile(); });
}

void TileSkinChanger::OnDisable() {
    _fieldSubs.Clear();
    SkinChanger::OnDisable();
}

void TileSkinChanger::OnSkinChanged(const std::string&, const Skin& skin) {
    _look = skin.Material();
    ApplyToEveryTile();
}

void TileSkinChanger::ApplyToEveryTile() {
    // A field may be generated before a skin is announced; the look is then null and the tiles are
    // left as they are.
    if (_look == nullptr)
        return;
    for (TileAppearanceController* looks :
         GetScene().FindObjectsOfType<TileAppearanceController>(true))
        looks->SetRestingLook(_look->GetColor(), _look->mainTexture);
}

}  // namespace tuvelo
