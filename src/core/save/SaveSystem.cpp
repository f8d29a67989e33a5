/*
 * Keeps the saved game in one file of the data folder. Saving encodes a record, replaces the file
 * through a single shared overload and reports the outcome on an event as well as in the return
 * value. Loading clears leftover temporaries, reads and decodes. A missing file gives an empty
 * result, while a file that fails at either step is renamed out of the way so that the next save
 * cannot overwrite it.
 */
#include "core/save/SaveSystem.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "core/save/GameState.h"
#include "core/save/NrbfCodec.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Timestamp.h"
#include "platform/files/FileIO.h"

namespace tuvelo {
namespace {

bool IsTaken(const std::filesystem::path& path) {
    std::error_code ec;
    // The status of the link itself is asked for, so a dangling link also counts as taken.
    const auto type = std::filesystem::symlink_status(path, ec).type();
    return type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::none;
}

const StaticReset saveReset{[] { SaveSystem::OnWrite.Clear(); }};

}  // namespace

Event<const std::filesystem::path&, const std::string&> SaveSystem::OnWrite;

bool SaveSystem::Save(const GameState& player) const {
    return Save(GameStateData(player));
}

bool SaveSystem::Save() const {
    return Save(GameStateData());
}

bool SaveSystem::Save(const GameStateData& data) const {
    const Status status = WriteFileAtomically(GetPath(), NrbfCodec::Write(data));
    // Raised on success and failure alike, before this method logs or returns.
    OnWrite.Raise(GetPath(), status ? std::string() : status.Error());
    if (status)
        return true;
    Log::Error(status.Error() + "; the game goes on with the values it has");
    return false;
}

SaveFileLoad SaveSystem::Load() const {
    const std::filesystem::path path = GetPath();
    for (const std::filesystem::path& stale : RemoveStaleTemporaries(path))
        Log::Info("removed " + stale.string() + ", left by a save that was cut off");
    Result<std::optional<std::vector<std::uint8_t>>> file = ReadFileIfPresent(path, kMaxFileBytes);
    if (!file)
        return MoveAside(file.Error());
    // No file is the normal first run, not an error: the result has no data and nothing is moved.
    if (!*file)
        return {};
    Result<NrbfRecord> read = NrbfCodec::Read(**file, path.string());
    if (!read)
        return MoveAside(read.Error());
    return {std::move(read->data), false};
}

std::string SaveSystem::UnreadableFileName(std::time_t utc) {
    return std::string(kFileName) + ".unreadable-" +
           UtcTimestamp(std::chrono::system_clock::from_time_t(utc), TimestampStyle::Basic);
}

SaveFileLoad SaveSystem::MoveAside(const std::string& problem) const {
    const std::filesystem::path path = GetPath();
    const std::string name = UnreadableFileName(std::time(nullptr));
    // Never over an earlier copy: two damaged files within one second keep both.
    std::filesystem::path target = _dataFolder / name;
    // The plain name is tried first, then "-2", "-3" and so on until one is free.
    for (int copy = 2; IsTaken(target); ++copy) {
        target = _dataFolder / (name + "-" + std::to_string(copy));
    }
    if (std::rename(path.c_str(), target.c_str()) == 0) {
        Log::Error(problem + "; moved it to " + target.string() +
                   " and starting from a new saved game");
        return {};
    }
    Log::Error(problem + "; cannot move it aside to " + target.string() + ": " +
               std::generic_category().message(errno) +
               "; it stays in place and nothing will be saved over it");
    // The flag is the caller's only sign that the damaged file still stands at the path. Save does
    // not consult it, so the caller must hold back its own saves.
    return {std::nullopt, true};
}

}  // namespace tuvelo
