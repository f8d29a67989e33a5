#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/GameStateData.h"
#include "platform/Event.h"

namespace tuvelo {

class GameState;

/// What loading the save file found.
struct SaveFileLoad {
    /// None when there is no file or it could not be read as a record.
    std::optional<GameStateData> data;
    /// An unreadable file could not be moved aside and still stands at the path: writing a new
    /// one over it would lose it.
    bool unreadableKept = false;
};

/// Reads and writes the one save file, "game.data" in the data folder.
class SaveSystem {
public:
    static constexpr std::string_view kFileName = "game.data";
    /// A real save file is a few kilobytes; far larger files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// Every write of a save file: its path and "" when it was written, else the reason.
    static Event<const std::filesystem::path&, const std::string&> OnWrite;

    explicit SaveSystem(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

    std::filesystem::path GetPath() const { return _dataFolder / kFileName; }

    /// Replaces the file with the record of `player`. A failure leaves the old file whole, is
    /// logged once and answers false.
    bool Save(const GameState& player) const;
    /// The same with a new game's record.
    bool Save() const;
    bool Save(const GameStateData& data) const;

    /// The record in the file. A file that exists but cannot be read as a record is moved aside
    /// to "game.data.unreadable-<UTC time>" and the log says where it went.
    SaveFileLoad Load() const;

    /// "game.data.unreadable-20240314T210507Z" for that moment.
    static std::string UnreadableFileName(std::time_t utc);

private:
    SaveFileLoad MoveAside(const std::string& problem) const;

    std::filesystem::path _dataFolder;
};

}  // namespace tuvelo
