#pragma once

#include <filesystem>
#include <optional>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"
#include "screens/menus/MenuSettings.h"

namespace tuvelo {

class CoverAnimation;
class GeneralUIElements;
class MainMenu;
class MainMenuScore;
class MainMenuUI;
class MuteUI;
class Notepad;
class PauseUI;
class PlayUI;
class Scene;
class SettingsDualStates;
class Vibration;
class SpriteRegistry;
struct SwitcherScreens;

/// The main menu, play and pause screens as built from `content/screens/`, with their
/// components. The play screen's layout stays reachable for the match's own controls: the
/// submit button ("Submit", with "Submit/Label Plate" and "Submit/Label"), the give-up button
/// ("Give Up") and the inactivity alert ("Alert", "Alert/Blink", "Alert/Seconds",
/// "Alert/Milliseconds").
struct MenuScreens {
    UiLayout mainMenu, play, pause;
    MainMenu* mainMenuStart = nullptr;
    MainMenuUI* mainMenuUI = nullptr;
    MainMenuScore* coinTotal = nullptr;
    CoverAnimation* cover = nullptr;
    PlayUI* playUI = nullptr;
    PauseUI* pauseUI = nullptr;
    /// The pause card's mute button ("Card/Mute").
    MuteUI* mute = nullptr;
    SettingsDualStates* soundSwitch = nullptr;
    /// The saved game's switch, which every vibration asks.
    Vibration* vibrationSwitch = nullptr;
    GeneralUIElements* general = nullptr;
};

/// Builds the MAIN_MENU, PLAY and PAUSE screens on the switcher's canvas and registers them,
/// puts the two settings switches (the "sound state" note and the saved vibration switch) on
/// the settings screen,
/// and creates the general elements. `notepad` holds the counters and outlives the scene.
/// Every layout is read and checked before anything is built: a broken one is logged and
/// nothing is built.
std::optional<MenuScreens> BuildMenuScreens(
    Scene& scene, SwitcherScreens& screens, Notepad& notepad, const MenuSettings& settings,
    SpriteRegistry* sprites, const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
