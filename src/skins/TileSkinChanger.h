#pragma once

#include <memory>

#include "skins/SkinChangers.h"

namespace tuvelo {

/// The tiles' skin: a material whose colour is the tiles' resting colour and whose texture
/// lies on their faces under the letter. A tile's looks own its body colour (they tint it
/// under a finger and in a holder, then return to the resting colour), so this applier hands
/// every tile the resting look instead of painting the body; the tiles of each new field get
/// the skin in use as they are generated.
class TileSkinChanger : public SkinChanger {
public:
    TileSkinChanger() : SkinChanger(SkinType::MATERIAL) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnSkinChanged(const std::string& skinID, const Skin& skin) override;

private:
    void ApplyToEveryTile();

    /// The skin in use, for the tiles still to come.
    std::shared_ptr<const Material> _look;
    Subscriptions _fieldSubs;
};

}  // namespace tuvelo
