#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The values of `menus.json`: what the editor sets on the menus, the end-of-level screens and
/// the score views. Times are seconds.
struct MenuSettings {
    struct MainMenuValues {
        /// From the tap that starts a level to PLAY.
        float startDuration = 0.6f;
        /// The coin button's pulse while the coin ad is ready: its peak scale and half-period.
        float coinPulseScale = 1.08f;
        float coinPulseDuration = 0.6f;
        /// The cover's slides in and out.
        float coverDuration = 0.6f;
    } mainMenu;

    struct PauseValues {
        /// The pause card's pop-in, on real time (game time stands still while paused).
        float popInDuration = 0.25f;
    } pause;

    struct WinValues {
        /// The win screen's title for each end of a match.
        std::string wonTitle = "You win!";
        std::string lostTitle = "Your rival wins";
        std::string drawTitle = "A draw";
        std::string gaveUpTitle = "You gave up";
        std::string outOfTimeTitle = "Out of time";
        std::string tutorialTitle = "Well played!";
    } win;

    struct EndMenuValues {
        float scoreAppearanceDuration = 0.8f;
        float crownAppearanceDuration = 0.6f;
        /// The multiplier bar's marker speed in canvas units per second.
        float multiplierSpeed = 300;
        /// The multipliers, one per segment the marker crosses.
        std::vector<int> multiplierValues{2, 3, 5, 5, 3, 2};
        /// One earned star's flight to its slot; at most a third of a second, so each lands
        /// as its slot's star pops in.
        float starFlightSeconds = 0.3f;
    } endMenu;

    struct BeyondLimitsValues {
        /// Coins a continue costs.
        int prise = 100;
    } beyondLimits;
};

/// Checks every value; a refusal reads "menus.json: /win/playerWin: expected ...". Nothing is
/// logged here.
Result<MenuSettings> ReadMenuSettings(const ContentFile& file);
/// Loads `menus.json` below `root`; a broken file is logged once and gives none.
std::optional<MenuSettings> LoadMenuSettings(
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
