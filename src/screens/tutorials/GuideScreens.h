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

/// One screen's first-visit tour: its layout file (a canvas of its own over every screen, with
/// an "Overlay" holding "Pages/<page>", a "Hand" and a "Guide Next" button with a "Label"; the
/// overlay's colour dims all but what a page points at, and the button keeps its offset from
/// the first page on every page anchored like it), the settings key that remembers it, and for
/// each page in order the path of what the hand points at on the screen ("" for none).
struct GuideSpec {
    std::string file;
    std::string key;
    std::vector<std::pair<std::string, std::string>> pages;
};

/// The main menu's tour: the coins, the hearts, the settings, then the box.
GuideSpec MainMenuGuide();
/// The skin shop's tour: the tabs, the carousel, the buy button and the ad for coins.
GuideSpec SkinShopGuide();
/// The gallery's tour: the picture's caption, the waiting piece, browsing, the way back.
GuideSpec GalleryGuide();
/// The chest room's tour: the level chest, the star chest, the counters.
GuideSpec ChestRoomGuide();

/// Builds a tour on top of a screen's own layout. None when the file or the screen lacks an
/// element the tour names (logged).
FirstVisitGuide* BuildFirstVisitGuide(Scene& scene, const UiLayout& screen,
                                      const GuideSpec& layoutSpec, SettingsStore* settings,
                                      SpriteRegistry* sprites,
                                      const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
