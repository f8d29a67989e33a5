#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tuvelo {

class GameState;

/// The flat record the save file holds: a copy of the saved fields of a GameState. Member names,
/// types and order are those of the file and must not change.
struct GameStateData {
    /// A text of the file; it may be null there, which is not the same as empty.
    using Text = std::optional<std::string>;

    static constexpr std::size_t kLevelCount = 10000;

    bool GameIsMute = false;
    bool NoAdBought = false;
    bool CommentIntentShow = false;
    Text SaveSystemVersion = "1.0";
    std::vector<Text> Levels;
    std::int32_t Level = 1;
    std::int32_t Money = 0;
    Text OwnedSkin = "0.0.0";
    Text CurrentSkin = "0.0.0";
    Text Language = "EN";
    std::int32_t CountOfContinuousDayUserOpenGame = 0;
    Text LastOpenDate;
    bool VibrationOn = true;
    std::int32_t KeyCount = 0;

    /// The values of a new game: kLevelCount empty level texts, LastOpenDate is now.
    GameStateData();
    /// A copy of the saved fields of `state`.
    explicit GameStateData(const GameState& state);

    bool operator==(const GameStateData&) const = default;

private:
    friend class NrbfCodec;
    struct Blank {};
    /// Nothing filled in yet, for the reader (no clock, no level array).
    explicit GameStateData(Blank) {}
};

/// Where one member lives in the record, by its type in the file.
using GameStateField = std::variant<bool GameStateData::*, std::int32_t GameStateData::*,
                                    GameStateData::Text GameStateData::*,
                                    std::vector<GameStateData::Text> GameStateData::*>;

struct GameStateMember {
    std::string_view name;
    GameStateField field;
};

/// The record's members in the order the class declares them, which is the order of the file.
extern const std::array<GameStateMember, 14> kGameStateMembers;

/// The local date and time in the user's locale's usual form, as a new record stamps it.
std::string LocalDateTimeText();

}  // namespace tuvelo
