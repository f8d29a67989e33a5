/*
 * Converts application states to their names and back by searching one table, so both directions
 * agree.
 */
#include "core/AppState.h"

#include <array>
#include <utility>

namespace tuvelo {
namespace {
// A new state needs a row and a larger size. With a size above the number of rows, the spare
// entries would hold a null name, which must not be compared with a string.
constexpr std::array<std::pair<AppState, const char*>, 20> kNames{{
    {AppState::LOAD, "LOAD"},
    {AppState::ERROR, "ERROR"},
    {AppState::SETTINGS, "SETTINGS"},
    {AppState::DAILY_REWARD, "DAILY_REWARD"},
    {AppState::LEVEL_DESIGN, "LEVEL_DESIGN"},
    {AppState::INTERSTITIAL, "INTERSTITIAL"},
    {AppState::PAUSE, "PAUSE"},
    {AppState::PLAY, "PLAY"},
    {AppState::TUTORIAL, "TUTORIAL"},
    {AppState::WIN, "WIN"},
    {AppState::END_MENU, "END_MENU"},
    {AppState::BEYOND_LIMITS, "BEYOND_LIMITS"},
    {AppState::FAILD, "FAILD"},
    {AppState::MAIN_MENU, "MAIN_MENU"},
    {AppState::CHANGE_SKIN, "CHANGE_SKIN"},
    {AppState::CHEST_ROOM, "CHEST_ROOM"},
    {AppState::GALLERY, "GALLERY"},
    {AppState::SHOP, "SHOP"},
    {AppState::GDPR, "GDPR"},
    {AppState::FEEDBACK, "FEEDBACK"},
}};
}  // namespace

std::string EnumName(AppState state) {
    for (auto& [s, name] : kNames) {
        if (s == state)
            return name;
    }
    // A value without a row gives its number, such as "13", which ParseAppState does not read
    // back.
    return std::to_string(static_cast<std::int32_t>(state));
}

std::optional<AppState> ParseAppState(const std::string& enumName) {
    for (auto& [s, name] : kNames) {
        if (enumName == name)
            return s;
    }
    return std::nullopt;
}

}  // namespace tuvelo
