#pragma once

#include <filesystem>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class ChangeSkinUI;
class Scene;
class SkinsLists;
class SpriteRegistry;
struct SwitcherScreens;

/// The skin shop as built from `screens/skin-shop*.json`: the screen of CHANGE_SKIN, with its
/// page, tab and dot templates. The catalogue outlives the scene.
struct SkinShopScreen {
    UiLayout layout;
    ChangeSkinUI* ui = nullptr;
};

/// Every layout is read and checked before anything is built: a broken one is logged and
/// nothing is built.
std::optional<SkinShopScreen> BuildSkinShop(
    Scene& scene, SwitcherScreens& screens, SkinsLists& catalogue, SpriteRegistry* sprites,
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
