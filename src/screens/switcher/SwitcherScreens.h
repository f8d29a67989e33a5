#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/AppState.h"
#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class CrossFade;
class ErrorUI;
class GDPRUI;
class LoadScreenUI;
class Scene;
class SettingsStore;
class SettingsUI;
class Toast;
class SpriteRegistry;
class UIController;

/// The screen switcher with the screens it owns, as built from `content/screens/`. The
/// layouts stay reachable so the scene assembly can wire what later screens need (the
/// settings switches are "Sound/On", "Sound/Off", "Vibration/On", "Vibration/Off").
struct SwitcherScreens {
    UIController* controller = nullptr;
    /// The canvas every state's screen lies on.
    GameObject* canvas = nullptr;
    LoadScreenUI* loadScreen = nullptr;
    ErrorUI* errorUI = nullptr;
    SettingsUI* settingsUI = nullptr;
    GDPRUI* consent = nullptr;
    CrossFade* crossFade = nullptr;
    /// The line that says why a tap did nothing, on a canvas above the screens.
    Toast* toast = nullptr;
    UiLayout loading, message, settings, overlay, toastLayout;
    /// The consent panel ("Card/Accept", "Card/Reject"), on a canvas of its own above all.
    UiLayout consentPanel;
};

/// Builds the switcher: its controller first (it must hear state changes before the level
/// builder does), then the screens' canvas with the loading, message and settings screens,
/// the cross-fade overlay and the consent panel on canvases above everything (the panel asks
/// at once on a data folder whose player has not answered); the screens' buttons are wired. Every
/// file is read before anything is built: a broken one is logged and nothing is built.
std::optional<SwitcherScreens> BuildSwitcherScreens(
    Scene& scene, SettingsStore* settings, SpriteRegistry* sprites,
    const std::filesystem::path& root = DefaultContentDir());

/// Builds `screens/<name>.json` on the screens' canvas as the screen of `state`, hidden until
/// the state comes. An invalid layout (logged) when the file is broken.
UiLayout AddScreen(Scene& scene, SwitcherScreens& screens, AppState state, std::string_view name,
                   SpriteRegistry* sprites,
                   const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
