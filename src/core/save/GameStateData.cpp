/*
 * Ties the flat save record to its file layout and fills it, either with a new game's values or
 * from a live GameState. The member table pairs file names with member pointers, and the save
 * codec walks it for both writing and reading, so one table fixes names, types and order. A new
 * record takes its date stamp from the local clock.
 */
#include "core/save/GameStateData.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/save/GameState.h"

namespace tuvelo {

const std::array<GameStateMember, 14> kGameStateMembers = {{
    {"GameIsMute", &GameStateData::GameIsMute},
    {"NoAdBought", &GameStateData::NoAdBought},
    {"CommentIntentShow", &GameStateData::CommentIntentShow},
    {"SaveSystemVersion", &GameStateData::SaveSystemVersion},
    {"Levels", &GameStateData::Levels},
    {"Level", &GameStateData::Level},
    {"Money", &GameStateData::Money},
    {"OwnedSkin", &GameStateData::OwnedSkin},
    {"CurrentSkin", &GameStateData::CurrentSkin},
    {"Language", &GameStateData::Language},
    {"CountOfContinuousDayUserOpenGame", &GameStateData::CountOfContinuousDayUserOpenGame},
    {"LastOpenDate", &GameStateData::LastOpenDate},
    {"VibrationOn", &GameStateData::VibrationOn},
    {"KeyCount", &GameStateData::KeyCount},
}};

// The vector starts as 10000 entries without a value, so they are null rather than empty texts;
// written out, they collapse into one run record.
GameStateData::GameStateData() : Levels(kLevelCount), LastOpenDate(LocalDateTimeText()) {}

GameStateData::GameStateData(const GameState& state)
    : GameIsMute(state.GameIsMute),
      NoAdBought(state.NoAdBought),
      CommentIntentShow(state.CommentIntentShow),
      SaveSystemVersion(state.SaveSystemVersion()),
      Levels(state.Levels().begin(), state.Levels().end()),
      Level(state.Level()),
      Money(state.Money),
      OwnedSkin(state.OwnedSkins),
      CurrentSkin(state.CurrentSkins),
      Language(state.Language),
      CountOfContinuousDayUserOpenGame(state.CountOfContinuousDayUserOpenGame),
      LastOpenDate(state.LastOpenDate),
      VibrationOn(state.VibrationOn),
      KeyCount(state.KeyCount) {}

std::string LocalDateTimeText() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned struct, so no static buffer is shared between threads.
    std::tm local{};
    localtime_r(&now, &local);
    // The player's locale, looked up once a run: building it reads the locale files.
    static const std::locale userLocale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            // An unknown LANG/LC_TIME: the classic form is still a readable date.
            return std::locale::classic();
        }
    }();
    std::ostringstream text;
    // Set on this stream alone, which leaves the global locale as it was.
    text.imbue(userLocale);
    text << std::put_time(&local, "%c");
    return text.str();
}

}  // namespace tuvelo
