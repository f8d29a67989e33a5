#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class FirstVisitGuide;
class Scene;
class SettingsStore;
class SpriteRegistry;

/// One screen's first-visit tour: its layout file (an "Overlay" holding "Pages/<page>", a
/// "Hand" and a "Guide Next" button with a "Label"), the settings key that remembers it, and
/// for each page in order the path of what the hand points at on the screen ("" for none).
struct GuideSpec {
    std::string file;
    std::string key;
    std::vector<std::pair<std::string, std::string>> pages;
};

/// The main menu's tour: the coins, the hearts, the settings, then the box.
GuideSpec MainMenuGuide();
/// The skin shop's tour: the tabs, the carousel, the buy button and the ad for coins.
GuideSpec SkinShopGuide();

/// Builds a tour on top of a screen's own layout. None when the file or the screen lacks an
/// element the tour names (logged).
FirstVisitGuide* BuildFirstVisitGuide(Scene& scene, const UiLayout& screen,
                                      const GuideSpec& layoutSpec, SettingsStore* settings,
                                      SpriteRegistry* sprites,
                                      const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
