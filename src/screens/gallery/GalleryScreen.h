#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"
#include "progression/gallery/GalleryAssembly.h"

namespace tuvelo {

class GalleryUI;
class Notepad;
class Scene;
class SettingsStore;
class SpriteRegistry;
struct SwitcherScreens;

/// The gallery: its pictures in the world and its screen, the GALLERY state's, with the back
/// button ("Header/Back"), the browse buttons beside the picture ("Browse/Previous",
/// "Browse/Next"), the coin total ("Header/Coins/Value"), the picture's name and place
/// ("Caption"), the two hints under it ("Hints/Drag Hint" while a piece waits, "Hints/Earn
/// Hint") and, above each picture, how many of its pieces wait (built like "Waiting"). The
/// screen's bottom is left to the footer of tabs.
struct GalleryScreen {
    UiLayout layout;
    GalleryUI* ui = nullptr;
    GalleryAssembly::Parts world;
};

/// Reads content/gallery.json, gallery-pictures.json and screens/gallery.json and builds the
/// gallery; none when any is broken (logged). `reservedKeys` are the settings keys the notes
/// use, which no picture may take. The finished-picture message goes through the switcher.
std::optional<GalleryScreen> BuildGalleryScreen(
    Scene& scene, SwitcherScreens& screens, Notepad& notepad, SettingsStore* settings,
    SpriteRegistry& sprites, const std::vector<std::string>& reservedKeys,
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
