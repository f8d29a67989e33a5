#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"
#include "screens/menus/MenuSettings.h"

namespace tuvelo {

class BeyondLimitUI;
class EndGameMenuStar;
class EndGameMultipleScore;
class EndGameUI;
class EndMenuScore;
class EndMenuStarFlights;
class FaildUI;
class InterstitialUI;
class Leaderboard;
class MatchOutcome;
class MultipleScoreBar;
class Notepad;
class Scene;
class SpriteRegistry;
class WinUI;
struct SwitcherScreens;

/// The screens after a match, as built from `content/screens/`, with their components.
struct EndLevelScreens {
    UiLayout win, endMenu, interstitial, failed, beyondLimits;
    /// How the last match ended; the win screen asks it.
    MatchOutcome* outcome = nullptr;
    WinUI* winUI = nullptr;
    EndGameUI* endGameUI = nullptr;
    EndMenuScore* playerView = nullptr;
    EndMenuScore* rivalView = nullptr;
    Leaderboard* leaderboard = nullptr;
    MultipleScoreBar* multiplierBar = nullptr;
    EndGameMultipleScore* multipliedScore = nullptr;
    std::array<EndGameMenuStar*, 3> stars{};
    EndMenuStarFlights* starFlights = nullptr;
    InterstitialUI* interstitialUI = nullptr;
    FaildUI* faildUI = nullptr;
    BeyondLimitUI* beyondLimitUI = nullptr;
    /// The "No, thanks" of the out-of-limits screen.
    FaildUI* beyondLimitsDecline = nullptr;
};

/// Builds the WIN, END_MENU, INTERSTITIAL, FAILD and BEYOND_LIMITS screens on the switcher's
/// canvas and registers them. `notepad` holds the counters and outlives the scene. Every
/// layout is read and checked before anything is built: a broken one is logged and nothing
/// is built.
std::optional<EndLevelScreens> BuildEndLevelScreens(
    Scene& scene, SwitcherScreens& screens, Notepad& notepad, const MenuSettings& settings,
    SpriteRegistry* sprites, const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
