#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tuvelo {

/// The application's top-level state; the values are part of saved scene data.
enum class AppState : std::int32_t {
    LOAD = 0,
    ERROR = 4,
    SETTINGS = 5,
    DAILY_REWARD = 6,
    LEVEL_DESIGN = 7,
    INTERSTITIAL = 8,
    PAUSE = 9,
    PLAY = 10,
    TUTORIAL = 11,
    WIN = 12,
    END_MENU = 20,
    BEYOND_LIMITS = 21,
    FAILD = 22,
    MAIN_MENU = 30,
    CHANGE_SKIN = 31,
    CHEST_ROOM = 32,
    GALLERY = 33,
    SHOP = 34,
    GDPR = 41,
    FEEDBACK = 44,
};

/// The enumeration name ("MAIN_MENU").
std::string EnumName(AppState state);
/// Parses an enumeration name, as content writes states.
std::optional<AppState> ParseAppState(const std::string& enumName);

}  // namespace tuvelo
