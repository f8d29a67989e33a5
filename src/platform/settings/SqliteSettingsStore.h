#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/Event.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

struct SqliteDatabase;

/// The settings store on disk: one SQLite file, `settings.db`, in the data folder. The journal is
/// write-ahead with full sync, so each write is durable when it returns; keys and values are
/// always bound as parameters. Opened once; its statements are prepared once. While another
/// program holds the file's lock, writes are kept in memory (and read back from there) and
/// written together when it lets go, at the latest when the store closes.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";
    /// Gives the UTC time that names a file moved aside.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Opens `folder`/settings.db, creating both when missing. A file that is not a usable
    /// settings database is moved aside as `settings.db.unreadable-<YYYYMMDDTHHMMSSZ>` (one log
    /// line) and a fresh one is made. Answers null, logged, when the folder cannot hold the file.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& folder,
                                                     Clock clock = &std::chrono::system_clock::now);
    ~SqliteSettingsStore() override;

    /// Every write of a key (or of all keys, ""): "" when it was stored, else the reason.
    Event<std::string_view, const std::string&> OnWrite;

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes the journal back into the main file.
    void Save() override;
    bool IsPersistent() const override { return true; }
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& FilePath() const;
    /// What the connection runs with, for checks: "wal", and 2 for full sync.
    std::string JournalMode() const;
    int SynchronousLevel() const;

private:
    /// A value to store, or none to delete the key.
    using PendingWrite = std::optional<std::variant<std::string, int>>;

    explicit SqliteSettingsStore(std::unique_ptr<SqliteDatabase> database);
    /// Stores at once, or, while another program holds the file, keeps the value in memory and
    /// writes it (with every other kept one) when the lock clears: a frame never waits long.
    void Write(std::string_view key, PendingWrite value);
    /// The kept value of `key` (none: deleted), or null when the file has the answer.
    const PendingWrite* Kept(std::string_view key) const;
    /// Logs a failed write and tells the listeners either way.
    void Report(std::string_view key, bool stored, const std::string& what);

    std::unique_ptr<SqliteDatabase> _db;
};

/// The game's settings store: the file store in `folder`, or, when no file can be had there, a
/// memory store that lasts for this run (the log says so).
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& folder);

}  // namespace tuvelo
