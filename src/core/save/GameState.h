#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/save/GameStateData.h"
#include "core/save/SaveSystem.h"

namespace tuvelo {

/// How a level text asks its level to be solved.
enum class SolverType : std::int32_t { LONG = 0, NORMAL = 1 };

/// The player's progress kept in the save file. One lives for the process, owned by the
/// GameManager; every change operation that saves rewrites the whole file at once.
class GameState {
public:
    using Text = GameStateData::Text;

    static constexpr std::int32_t CountOfCurrentAvailableLevel = 60;

    /// A new game's values; saves go to "game.data" in `dataFolder`.
    explicit GameState(std::filesystem::path dataFolder);
    /// The start-up path: a new game state, then Load().
    static GameState LoadOrCreate(std::filesystem::path dataFolder);

    bool GameIsMute{};
    bool VibrationOn{};
    bool NoAdBought{};
    /// True once the rating prompt was answered.
    bool CommentIntentShow{};
    std::int32_t Money{};
    /// Skin texts: three "."-separated groups of "-"-separated integers.
    Text OwnedSkins;
    Text CurrentSkins;
    /// Kept as the first record stamped them; nothing updates these two.
    std::int32_t CountOfContinuousDayUserOpenGame{};
    Text LastOpenDate;
    Text Language;
    std::int32_t KeyCount{};

    /// Level texts: saved to the file but never read back or filled by the game.
    std::span<Text> Levels() { return _levels; }
    std::span<const Text> Levels() const { return _levels; }
    const Text& SaveSystemVersion() const { return _saveSystemVersion; }
    std::int32_t Level() const { return _level; }
    /// level × 5 + 5.
    std::int32_t CurrentLevelScore() const;
    /// True when the save file was missing (or unreadable) at a load.
    bool FitstTime() const { return _firstTime; }
    const SaveSystem& GetSaveSystem() const { return _saveSystem; }

    /// Reads the file into this object; a missing or unreadable file is replaced by a new
    /// game's file first. The level texts are not read back.
    void Load();
    /// Writes this object (or `gameState`) to the file; false when that failed (logged).
    bool Save();
    bool Save(const GameState& gameState);
    void OnCommentIntentShowed();
    /// Writes a new game's record to the file; this object keeps its values.
    bool Reset();

    std::int32_t IncreaseLevel();
    std::int32_t DecreaseLevel();
    std::int32_t ChangeLevel(std::int32_t newLevel);
    void Increase1000Money();
    void Decrease500Money();
    void IncreaseKey();
    void DecreaseKey();

    std::string GetCurrentSkinsString() const;
    std::string GetOwnedSkinsString() const;
    /// Stores and saves `currentSkins` only when it is a standard skins text.
    void SetCurrentSkinsString(const Text& currentSkins);
    static bool IsStandardSkinsString(const Text& skinString);
    /// Appends "-index" to group `order` of the owned skins. Does not save.
    bool TryAddNewSkin(std::int32_t order, std::int32_t indexInSkinManager);
    /// Takes `price` from Money when there is enough; true when a non-zero price was paid.
    /// Does not save.
    bool TryDecreseNewSkinPrice(std::int32_t price);
    /// Adds the skin and pays its non-zero `price`; nothing changes when either is refused.
    /// Does not save.
    bool BuyNewSkin(std::int32_t price, std::int32_t order, std::int32_t indexInSkinManager);

    /// Entry `levelNumber` - 1 of the level texts; none when it is empty or out of range.
    Text GetLevelString(std::int32_t levelNumber) const;
    SolverType GetLevelSolverType(std::int32_t levelNumber) const;
    std::string GetLevelMoveString(std::int32_t levelNumber) const;
    std::string GetCurrentLevelMoveString() const;
    std::vector<std::int32_t> GetLevelUsusedRopesIndexes(std::int32_t levelNumber) const;
    /// -1 unless the level text has four parts; else its last part times the level's factor,
    /// rounded up.
    std::int32_t GetLevelMoveLimit(std::int32_t levelNumber) const;

private:
    void CopyFrom(const GameStateData& data);
    /// False (logged once) while an unreadable file that could not be moved aside stands.
    bool MaySave();

    SaveSystem _saveSystem;
    std::vector<Text> _levels;
    Text _saveSystemVersion;
    std::int32_t _level{};
    bool _firstTime = false;
    /// An unreadable file that could not be moved aside: saving would destroy it.
    bool _keepUnreadable = false;
    bool _reportedKeep = false;
};

}  // namespace tuvelo
