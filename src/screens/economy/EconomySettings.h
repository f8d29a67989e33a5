#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Math.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteRegistry;

/// The values of `economy.json`, read and checked.
struct EconomySettings {
    struct StarTimerValues {
        float secondsPerTile = 4;
        float minimumSeconds = 30;
        Color disableColor{0.23f, 0.27f, 0.38f, 1};
        /// The run of a field of `tiles` tiles.
        float DurationFor(int tiles) const;
    };
    struct Burst {
        std::string element;
        int count = 60;
        float direction = 90, spread = 30, speedMin = 400, speedMax = 900, gravity = 900;
        float drag = 0.8f, lifetimeMin = 1.5f, lifetimeMax = 2.5f, sizeMin = 10, sizeMax = 18;
    };
    struct ConfettiValues {
        float beforeConfettiDuration = 0, afterConfettiDuration = 2;
        std::vector<Color> colors;
        std::vector<Burst> bursts;
    };
    struct CoinFlightValues {
        int coins = 12;
        float coinSize = 44;
        std::shared_ptr<const Sprite> sprite;
        float originRadius = 40, firstRadius = 60, destinationRadius = 8;
        float waitBeginning = 0.05f, waitEnding = 0.05f, moveDuration = 0.55f,
              firstMoveDuration = 0.35f;
        Vector3 firstOffset{0, 90, 0};
    };
    struct PickUpValues {
        Vector3 rotateAngle{0, 0, 20};
        int repeat = 3;
        float grow = 0.5f, rotate = 0.15f, shrink = 0.3f;
    };
    struct Tab {
        AppState state = AppState::MAIN_MENU;
        std::string label;
        std::shared_ptr<const Sprite> icon;
    };
    struct FooterValues {
        float moveDuration = 0.3f;
        float height = 104;
        std::vector<Tab> tabs;
    };
    struct ComboValues {
        std::string id;
        float baseComboTime = 4, comboTimeCoefficient = 1;
    };
    struct Booster {
        std::string id;
        std::shared_ptr<const Sprite> icon;
        int levelLimitation = 0;
    };

    StarTimerValues starTimer;
    ConfettiValues confetti;
    CoinFlightValues coinFlight;
    PickUpValues pickUp;
    FooterValues footer;
    ComboValues combo;
    std::vector<Booster> boosters;
    /// Coins of a heart in the shop.
    int heartPrice = 90;
    /// The shop's "+1" by the hearts: seconds it shows and canvas units it drifts.
    struct HeartGainedValues {
        float duration = 0.9f;
        Vector3 displacement{0, 60, 0};
    } heartGained;
};

/// None when broken; `error` names the file, the key path and what was expected.
std::optional<EconomySettings> ReadEconomySettings(const ContentFile& file, SpriteRegistry* sprites,
                                                   std::string& error);
/// Loads `economy.json` below `root`; a broken file is logged once and gives none.
std::optional<EconomySettings> LoadEconomySettings(
    SpriteRegistry* sprites, const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
