/*
 * Keeps the player's progress in memory and mirrors it to the save file. Load copies a saved
 * record into the fields; the level, money and key methods then change a field and write the file
 * at once, while the methods that add or pay for skins leave saving to the caller. Save and Reset
 * first ask MaySave, which blocks writing while an unreadable file must be preserved. The
 * remaining methods take apart dotted skin and level texts and answer with a fallback value when a
 * text is missing or malformed.
 */
#include "core/save/GameState.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/Log.h"

namespace tuvelo {
namespace {

constexpr std::string_view kDefaultSkins = "0.0.0";

/// Counters wrap at the ends of 32 bits, as the saved game's integers always have.
std::int32_t Wrap(std::int64_t value) {
    // Callers widen to 64 bits before adding, because signed 32-bit overflow is undefined. For
    // example, 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

/// Cuts at every `separator`, keeping empty pieces ("1..2" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The pieces are views into text, so its owner must outlive them. Even an empty text gives one
    // empty piece, so callers may use front() without a test.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

/// A whole number as the skins and level texts write it: white space around, an optional sign,
/// decimal digits, within 32 bits.
bool ParseInt32(std::string_view text, std::int32_t& out) {
    auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses blank text as well as a lone sign.
    if (text.empty())
        return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Allows one more than the largest int so that -2147483648 can be read; the positive case
        // is refused after the sign is applied. Testing after each digit also keeps a very long
        // number from overflowing 64 bits.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    out = static_cast<std::int32_t>(value);
    return true;
}

// Both ends of each band are excluded: level 29 gives 3.0, level 30 falls through to 1.1, and
// level 31 gives 2.5. Levels up to 1 and from 180 on also get 1.1.
float MoveLimitFactor(std::int32_t level) {
    if (level > 1 && level < 30)
        return 3.0f;
    if (level > 30 && level < 60)
        return 2.5f;
    if (level > 60 && level < 90)
        return 2.0f;
    if (level > 90 && level < 120)
        return 1.8f;
    if (level > 120 && level < 150)
        return 1.5f;
    if (level > 150 && level < 180)
        return 1.2f;
    return 1.1f;
}

std::string LevelLabel(std::int32_t levelNumber, std::string_view text) {
    return "saved level " + std::to_string(levelNumber) + " \"" + std::string(text) + "\"";
}

}  // namespace

GameState::GameState(std::filesystem::path dataFolder) : _saveSystem(std::move(dataFolder)) {
    GameStateData defaults;
    CopyFrom(defaults);
    // CopyFrom leaves the level texts out, so they are taken here. The move comes last because it
    // empties part of defaults.
    _levels = std::move(defaults.Levels);
}

GameState GameState::LoadOrCreate(std::filesystem::path dataFolder) {
    GameState state(std::move(dataFolder));
    state.Load();
    return state;
}

std::int32_t GameState::CurrentLevelScore() const {
    return Wrap(std::int64_t{_level} * 5 + 5);
}

void GameState::CopyFrom(const GameStateData& data) {
    _level = data.Level;
    Money = data.Money;
    GameIsMute = data.GameIsMute;
    CurrentSkins = data.CurrentSkin;
    OwnedSkins = data.OwnedSkin;
    NoAdBought = data.NoAdBought;
    _saveSystemVersion = data.SaveSystemVersion;
    Language = data.Language;
    CommentIntentShow = data.CommentIntentShow;
    CountOfContinuousDayUserOpenGame = data.CountOfContinuousDayUserOpenGame;
    LastOpenDate = data.LastOpenDate;
    VibrationOn = data.VibrationOn;
    KeyCount = data.KeyCount;
}

void GameState::Load() {
    SaveFileLoad loaded = _saveSystem.Load();
    _keepUnreadable = loaded.unreadableKept;
    if (!loaded.data) {
        // Nothing sets this back to false, so it stays true for the rest of this object's life,
        // even after a later successful load.
        _firstTime = true;
        // Writing a new game's file now would overwrite the unreadable one, so the values in
        // memory are kept instead.
        if (_keepUnreadable)
            return;
        // A new game's file, read back once; when either step fails the values in memory
        // stand (the failure is logged where it happened).
        if (!_saveSystem.Save())
            return;
        loaded = _saveSystem.Load();
        _keepUnreadable = loaded.unreadableKept;
        if (!loaded.data)
            return;
    }
    CopyFrom(*loaded.data);
}

bool GameState::Save() {
    return Save(*this);
}

bool GameState::Save(const GameState& gameState) {
    // The flag tested belongs to this object, even when another state's values are written.
    return MaySave() && _saveSystem.Save(gameState);
}

bool GameState::MaySave() {
    if (!_keepUnreadable)
        return true;
    // The flag is not reset by a later Load, so the error appears at most once per object.
    if (!_reportedKeep) {
        Log::Error(_saveSystem.GetPath().string() +
                   ": not saving over the unreadable file that could not be moved aside");
        _reportedKeep = true;
    }
    return false;
}

void GameState::OnCommentIntentShowed() {
    CommentIntentShow = true;
    Save();
}

bool GameState::Reset() {
    // SaveSystem's Save without an argument writes a new game's record, as in Load.
    return MaySave() && _saveSystem.Save();
}

std::int32_t GameState::IncreaseLevel() {
    return ChangeLevel(Wrap(std::int64_t{_level} + 1));
}

std::int32_t GameState::DecreaseLevel() {
    return ChangeLevel(Wrap(std::int64_t{_level} - 1));
}

std::int32_t GameState::ChangeLevel(std::int32_t newLevel) {
    // The level is not range-checked, and it stays changed in memory even when the save fails.
    _level = newLevel;
    Save();
    return _level;
}

void GameState::Increase1000Money() {
    Money = Wrap(std::int64_t{Money} + 1000);
    Save();
}

void GameState::Decrease500Money() {
    Money = Wrap(std::int64_t{Money} - 500);
    // Stops at zero: 300 - 500 gives -200, which is stored as 0.
    if (Money < 0)
        Money = 0;
    Save();
}

void GameState::IncreaseKey() {
    KeyCount = Wrap(std::int64_t{KeyCount} + 1);
    Save();
    Log::InfoInEditor("Key Count: " + std::to_string(KeyCount));
}

void GameState::DecreaseKey() {
    // With no key left nothing changes, so the save and the log line are skipped too.
    if (KeyCount <= 0)
        return;
    --KeyCount;
    Save();
    Log::InfoInEditor("Key Count: " + std::to_string(KeyCount));
}

std::string GameState::GetCurrentSkinsString() const {
    // The default replaces only an absent text; one that is present but empty is returned as it
    // is.
    return CurrentSkins.value_or(std::string(kDefaultSkins));
}

std::string GameState::GetOwnedSkinsString() const {
    return OwnedSkins.value_or(std::string(kDefaultSkins));
}

void GameState::SetCurrentSkinsString(const Text& currentSkins) {
    if (!IsStandardSkinsString(currentSkins))
        return;
    CurrentSkins = currentSkins;
    Save();
}

bool GameState::IsStandardSkinsString(const Text& skinString) {
    if (!skinString)
        return false;
    const auto parts = Split(*skinString, '.');
    if (parts.size() != 3)
        return false;
    for (const auto part : parts) {
        // "0-2.1.0" passes, but "0-.1.0" fails on its empty piece. A negative number cannot pass
        // either, since its minus sign is taken as a separator.
        for (const auto piece : Split(part, '-')) {
            std::int32_t ignored = 0;
            if (!ParseInt32(piece, ignored))
                return false;
        }
    }
    return true;
}

bool GameState::TryAddNewSkin(std::int32_t order, std::int32_t indexInSkinManager) {
    // The pieces below are views into this copy, so it has to stay alive until the new text is
    // joined.
    const std::string owned = GetOwnedSkinsString();
    const auto parts = Split(owned, '.');
    if (order < 0 || static_cast<std::size_t>(order) >= parts.size())
        return false;
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += '.';
        joined += parts[i];
        // With "0.0.0", order 1 and index 4, the result is "0.0-4.0".
        if (i == static_cast<std::size_t>(order)) {
            joined += '-';
            joined += std::to_string(indexInSkinManager);
        }
    }
    OwnedSkins = std::move(joined);
    return true;
}

bool GameState::TryDecreseNewSkinPrice(std::int32_t price) {
    if (Money < price)
        return false;
    Money = Wrap(std::int64_t{Money} - price);
    // A price of zero leaves Money unchanged and is reported as false, as if nothing was bought.
    return price != 0;
}

bool GameState::BuyNewSkin(std::int32_t price, std::int32_t order,
                           std::int32_t indexInSkinManager) {
    // The skin is added first and paid only once it was added, so a bad group costs nothing.
    if (Money < price || price == 0)
        return false;
    // A failed add leaves OwnedSkins untouched, so returning here changes nothing.
    if (!TryAddNewSkin(order, indexInSkinManager))
        return false;
    Money = Wrap(std::int64_t{Money} - price);
    return true;
}

GameState::Text GameState::GetLevelString(std::int32_t levelNumber) const {
    // Subtracting in 64 bits keeps the smallest level number from overflowing; levels count from 1
    // and the vector from 0.
    const std::int64_t index = std::int64_t{levelNumber} - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(_levels.size()))
        return std::nullopt;
    return _levels[static_cast<std::size_t>(index)];
}

SolverType GameState::GetLevelSolverType(std::int32_t levelNumber) const {
    const Text text = GetLevelString(levelNumber);
    // Only a first part of exactly "l" means LONG; a missing level text counts as NORMAL.
    if (text && Split(*text, '.').front() == "l")
        return SolverType::LONG;
    return SolverType::NORMAL;
}

std::string GameState::GetLevelMoveString(std::int32_t levelNumber) const {
    const Text text = GetLevelString(levelNumber);
    if (!text)
        return {};
    const auto parts = Split(*text, '.');
    // In "l.013.ab.10" this is "ab". Three parts are enough here, whereas the move limit needs
    // exactly four.
    return parts.size() >= 3 ? std::string(parts[2]) : std::string();
}

std::string GameState::GetCurrentLevelMoveString() const {
    return GetLevelMoveString(_level);
}

std::vector<std::int32_t> GameState::GetLevelUsusedRopesIndexes(std::int32_t levelNumber) const {
    const Text text = GetLevelString(levelNumber);
    if (!text)
        return {};
    const auto parts = Split(*text, '.');
    if (parts.size() < 2)
        return {};
    std::vector<std::int32_t> indexes;
    // Each character is one index, so "013" gives 0, 1 and 3, and no index above 9 can be written.
    // An empty part gives an empty list without an error.
    for (const char c : parts[1]) {
        if (c < '0' || c > '9') {
            Log::Error(LevelLabel(levelNumber, *text) + ": the rope indexes \"" +
                       std::string(parts[1]) + "\" are not all digits");
            // Digits collected before the bad character are dropped, so callers never get a
            // partial list.
            return {};
        }
        indexes.push_back(c - '0');
    }
    return indexes;
}

std::int32_t GameState::GetLevelMoveLimit(std::int32_t levelNumber) const {
    const Text text = GetLevelString(levelNumber);
    if (!text)
        return -1;
    const auto parts = Split(*text, '.');
    if (parts.size() != 4)
        return -1;
    std::int32_t moves = 0;
    if (!ParseInt32(parts[3], moves)) {
        Log::Error(LevelLabel(levelNumber, *text) + ": the move limit \"" + std::string(parts[3]) +
                   "\" is not a whole number");
        return -1;
    }
    // In float, as the level tables were tuned: 10 moves at level 30 give 11, not 12.
    const float limit = std::ceil(static_cast<float>(moves) * MoveLimitFactor(levelNumber));
    // Converting a float outside the int range is undefined, so such limits are clamped first. The
    // bound is 2 to the power of 31 because a float cannot hold 2147483647 exactly.
    if (limit >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (limit < -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(limit);
}

}  // namespace tuvelo
