#pragma once

#include <filesystem>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class FirstVisitGuide;
class Scene;
class SettingsStore;
class SpriteRegistry;

/// Builds the main menu's first-visit tour from `screens/guide-main-menu.json` on top of the
/// menu's own layout: its pages point at the coins, the hearts, the settings and the box.
/// None when the file is broken (logged). The tour is remembered under "guide seen main menu".
FirstVisitGuide* BuildMainMenuGuide(Scene& scene, const UiLayout& mainMenu, SettingsStore* settings,
                                    SpriteRegistry* sprites,
                                    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
