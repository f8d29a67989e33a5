#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/Log.h"
#include "platform/Timestamp.h"
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo {

namespace {

/// How long a write waits for another program's lock before its value is kept in memory: short,
/// since writes happen inside a frame. Opening and the last write at exit may wait longer.
constexpr int kWriteBusyMs = 5;
constexpr int kOpenBusyMs = 2000;
/// How often kept writes are tried again while the lock stays.
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

/// One value per key; the value column has no declared type so SQLite keeps each value's own
/// type (text or integer), which is how a type mismatch is told apart from a stored value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr) ==
               SQLITE_OK;
    }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

/// Resets a kept statement when a use of it ends, however it ends.
class Use {
public:
    explicit Use(const Statement& statement) : _statement(statement.Get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

    void Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty key or value is still text.
        const char* data = text.data() != nullptr ? text.data() : "";
        sqlite3_bind_text(_statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }
    int Step() { return sqlite3_step(_statement); }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

struct Connection {
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }

    sqlite3* db = nullptr;
};

/// Why a file could not be opened, and whether moving it aside is the cure.
struct OpenFailure {
    std::string message;
    bool moveAside = false;
};

bool IsReadable(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char byte;
    return in.good() && (in.read(&byte, 1) || in.eof());
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

/// A stored value, or none for a deleted key.
using PendingValue = std::optional<std::variant<std::string, int>>;

struct SqliteDatabase {
    std::filesystem::path path;
    Connection connection;  // declared before the statements, so it closes after them
    Statement get, set, has, remove, removeAll, checkpoint;
    /// Writes another program's lock kept out, in the order of their keys; written together, in
    /// one transaction, as soon as the lock clears. Reads see them first.
    std::map<std::string, PendingValue, std::less<>> pending;
    /// A DeleteAll is among the pending writes: keys not in `pending` read as absent.
    bool pendingClear = false;
    std::chrono::steady_clock::time_point lastTry;

    sqlite3* Db() const { return connection.db; }
    std::string Problem() const { return sqlite3_errmsg(connection.db); }
    void LogFailure(std::string_view what) const {
        Log::Error(path.string() + ": " + std::string(what) + " (" + Problem() + ")");
    }
};

namespace {

/// Runs one statement that answers at most one text row; the row's text, or none on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Statement statement;
    if (!statement.Prepare(db, sql)) {
        return std::nullopt;
    }
    int result = sqlite3_step(statement.Get());
    if (result == SQLITE_DONE) {
        return std::string();
    }
    if (result != SQLITE_ROW) {
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(statement.Get(), 0);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::optional<OpenFailure> Fail(const SqliteDatabase& database, std::string_view what) {
    int code = sqlite3_errcode(database.Db()) & 0xff;
    OpenFailure failure{std::string(what) + ": " + database.Problem()};
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        failure.moveAside = true;
    } else if (code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH) {
        failure.moveAside = std::filesystem::exists(database.path) && !IsReadable(database.path);
    }
    return failure;
}

/// Brings an open connection to the layout and durability the store needs.
std::optional<OpenFailure> Prepare(SqliteDatabase& database) {
    sqlite3* db = database.Db();
    sqlite3_busy_timeout(db, kOpenBusyMs);
    std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL");
    if (!mode) {
        return Fail(database, "cannot be read");
    }
    if (*mode != "wal") {
        return OpenFailure{"cannot use a write-ahead journal (journal mode " + *mode + ")"};
    }
    if (!QueryText(db, "PRAGMA synchronous=FULL")) {
        return Fail(database, "cannot be set to full sync");
    }
    std::optional<std::string> check = QueryText(db, "PRAGMA quick_check");
    if (!check) {
        return Fail(database, "cannot be checked");
    }
    if (*check != "ok") {
        return OpenFailure{"is damaged: " + *check, true};
    }
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail(database, "cannot hold the settings table");
    }
    bool prepared =
        database.get.Prepare(db, "SELECT value FROM settings WHERE key = ?1") &&
        database.set.Prepare(db,
                             "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
        database.has.Prepare(db, "SELECT 1 FROM settings WHERE key = ?1") &&
        database.remove.Prepare(db, "DELETE FROM settings WHERE key = ?1") &&
        database.removeAll.Prepare(db, "DELETE FROM settings") &&
        database.checkpoint.Prepare(db, "PRAGMA wal_checkpoint(PASSIVE)");
    if (!prepared) {
        // A database, but laid out by something else: keep it, start our own.
        OpenFailure failure{"holds a different settings layout: " + database.Problem(), true};
        return failure;
    }
    return std::nullopt;
}

std::optional<OpenFailure> OpenAt(std::unique_ptr<SqliteDatabase>& database,
                                  const std::filesystem::path& path) {
    database = std::make_unique<SqliteDatabase>();
    database->path = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &database->connection.db, flags, nullptr) != SQLITE_OK) {
        if (database->connection.db == nullptr) {
            return OpenFailure{"cannot be opened: out of memory"};
        }
        return Fail(*database, "cannot be opened");
    }
    return Prepare(*database);
}

/// `path` + ".unreadable-" + stamp, with a count added if that name is taken, so an earlier
/// moved-aside file is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& path, const std::string& stamp) {
    std::string base = path.string() + ".unreadable-" + stamp;
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate) && n < 1000; ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

/// Moves the file and its journal companions; false (with the reason) when the file stays.
bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside,
               std::string& reason) {
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        reason = error.message();
        return false;
    }
    // The companions go along under matching names, so the moved file can still be opened whole;
    // a journal left behind would be replayed into the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = path.string() + suffix;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, aside.string() + suffix, error);
        }
    }
    return true;
}

/// Checked before SQLite opens the file: it would drop a journal lying beside a file that is
/// empty or not its own, and that journal may be all that is left of the settings.
std::string HeaderProblem(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0 && in.eof()) {
        std::filesystem::path journal = path.string() + "-wal";
        bool journalHolds = std::filesystem::file_size(journal, error) > 0 && !error;
        return journalHolds ? "file is empty but its journal is not" : "";
    }
    if (!in && !in.eof()) {
        return "cannot be read";
    }
    if (std::string_view(header, static_cast<std::size_t>(in.gcount())) !=
        std::string_view("SQLite format 3\0", 16)) {
        return "file is not a database";
    }
    return {};
}

/// One log line either way; false when the file had to stay where it is.
bool MoveAsideAndLog(const std::filesystem::path& path, const std::string& problem,
                     const SqliteSettingsStore::Clock& clock) {
    std::filesystem::path aside = AsideName(path, UtcTimestamp(clock(), TimestampStyle::Basic));
    std::string reason;
    if (!MoveAside(path, aside, reason)) {
        Log::Error(path.string() + ": " + problem + "; cannot move it aside (" + reason + ")");
        return false;
    }
    Log::Error(path.string() + ": " + problem + "; moved aside to " + aside.filename().string() +
               " and started with fresh settings");
    return true;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& folder,
                                                               Clock clock) {
    std::filesystem::path path = folder / kFileName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(path.string() + ": cannot create the folder (" + error.message() + ")");
        return nullptr;
    }
    if (std::string problem = HeaderProblem(path); !problem.empty()) {
        if (!MoveAsideAndLog(path, problem, clock)) {
            return nullptr;
        }
    }
    std::unique_ptr<SqliteDatabase> database;
    std::optional<OpenFailure> failure = OpenAt(database, path);
    if (failure && failure->moveAside) {
        database.reset();
        if (!MoveAsideAndLog(path, failure->message, clock)) {
            return nullptr;
        }
        failure = OpenAt(database, path);
    }
    if (failure) {
        Log::Error(path.string() + ": " + failure->message);
        return nullptr;
    }
    sqlite3_busy_timeout(database->Db(), kWriteBusyMs);
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(database)));
}

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<SqliteDatabase> database)
    : _db(std::move(database)) {}

namespace {

bool IsBusy(int result) {
    const int code = result & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

/// One write straight to the file; the SQLite result.
int Apply(SqliteDatabase& db, std::string_view key, const PendingValue& value) {
    if (!value) {
        Use use(db.remove);
        use.Bind(1, key);
        return use.Step();
    }
    Use use(db.set);
    use.Bind(1, key);
    if (const auto* text = std::get_if<std::string>(&*value))
        use.Bind(2, *text);
    else
        use.Bind(2, std::get<int>(*value));
    return use.Step();
}

/// Writes every kept value in one transaction; false (all still kept) while the lock stays.
bool FlushPending(SqliteDatabase& db) {
    db.lastTry = std::chrono::steady_clock::now();
    if (sqlite3_exec(db.Db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    int result = SQLITE_DONE;
    if (db.pendingClear) {
        Use use(db.removeAll);
        result = use.Step();
    }
    for (auto it = db.pending.begin(); result == SQLITE_DONE && it != db.pending.end(); ++it)
        result = Apply(db, it->first, it->second);
    if (result != SQLITE_DONE ||
        sqlite3_exec(db.Db(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (!IsBusy(result) && !IsBusy(sqlite3_errcode(db.Db())))
            db.LogFailure("cannot store the settings kept in memory");
        return false;
    }
    Log::Info(db.path.string() + ": the lock cleared; the " + std::to_string(db.pending.size()) +
              " settings kept in memory are written");
    db.pending.clear();
    db.pendingClear = false;
    return true;
}

}  // namespace

void SqliteSettingsStore::Write(std::string_view key, PendingWrite value) {
    SqliteDatabase& db = *_db;
    if (db.pending.empty() && !db.pendingClear) {
        const int result = Apply(db, key, value);
        if (result == SQLITE_DONE || !IsBusy(result)) {
            Report(key, result == SQLITE_DONE,
                   std::string(value ? "cannot store " : "cannot delete ") + Quoted(key));
            return;
        }
        Log::Warning(db.path.string() +
                     ": another program holds the settings; they are kept in memory and "
                     "written when it lets go");
    }
    db.pending.insert_or_assign(std::string(key), std::move(value));
    OnWrite.Raise(key, "kept in memory while another program holds the file");
    if (std::chrono::steady_clock::now() - db.lastTry >= kRetryEvery)
        FlushPending(db);
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (_db && (!_db->pending.empty() || _db->pendingClear)) {
        sqlite3_busy_timeout(_db->Db(), kOpenBusyMs);
        if (!FlushPending(*_db)) {
            Log::Error(_db->path.string() + ": still held by another program; " +
                       std::to_string(_db->pending.size()) + " settings of this run are lost");
        }
    }
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    if (const PendingValue* kept = Kept(key)) {
        const auto* text = *kept ? std::get_if<std::string>(&**kept) : nullptr;
        return text != nullptr ? *text : std::string(defaultValue);
    }
    Use use(_db->get);
    use.Bind(1, key);
    int result = use.Step();
    if (result == SQLITE_ROW && sqlite3_column_type(use.Get(), 0) == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(use.Get(), 0));
        int size = sqlite3_column_bytes(use.Get(), 0);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        _db->LogFailure("cannot read " + Quoted(key));
    }
    return std::string(defaultValue);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (const PendingValue* kept = Kept(key)) {
        const int* number = *kept ? std::get_if<int>(&**kept) : nullptr;
        return number != nullptr ? *number : defaultValue;
    }
    Use use(_db->get);
    use.Bind(1, key);
    int result = use.Step();
    if (result == SQLITE_ROW && sqlite3_column_type(use.Get(), 0) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(use.Get(), 0);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        Log::Warning(_db->path.string() + ": " + Quoted(key) +
                     " holds an integer outside 32 bits; reading the default");
    } else if (result != SQLITE_ROW && result != SQLITE_DONE) {
        _db->LogFailure("cannot read " + Quoted(key));
    }
    return defaultValue;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    if (const PendingValue* kept = Kept(key))
        return kept->has_value();
    Use use(_db->has);
    use.Bind(1, key);
    int result = use.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        _db->LogFailure("cannot read " + Quoted(key));
    }
    return result == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void SqliteSettingsStore::DeleteAll() {
    SqliteDatabase& db = *_db;
    if (db.pending.empty() && !db.pendingClear) {
        Use use(db.removeAll);
        const int result = use.Step();
        if (result == SQLITE_DONE || !IsBusy(result)) {
            Report("", result == SQLITE_DONE, "cannot delete the settings");
            return;
        }
    }
    db.pending.clear();
    db.pendingClear = true;
    OnWrite.Raise("", "kept in memory while another program holds the file");
}

void SqliteSettingsStore::Save() {
    if (!_db->pending.empty() || _db->pendingClear)
        FlushPending(*_db);
    Use use(_db->checkpoint);
    int result = use.Step();
    while (result == SQLITE_ROW) {
        result = use.Step();
    }
    if (result != SQLITE_DONE && !IsBusy(result)) {
        _db->LogFailure("cannot write the journal back");
    }
}

const SqliteSettingsStore::PendingWrite* SqliteSettingsStore::Kept(std::string_view key) const {
    if (auto it = _db->pending.find(key); it != _db->pending.end())
        return &it->second;
    static const PendingWrite kAbsent;
    return _db->pendingClear ? &kAbsent : nullptr;
}

void SqliteSettingsStore::Report(std::string_view key, bool stored, const std::string& what) {
    if (stored) {
        OnWrite.Raise(key, std::string());
        return;
    }
    const std::string problem = what + " (" + _db->Problem() + ")";
    Log::Error(_db->path.string() + ": " + problem);
    OnWrite.Raise(key, problem);
}

std::vector<std::string> SqliteSettingsStore::Keys() const {
    std::vector<std::string> keys;
    Statement statement;
    if (!statement.Prepare(_db->Db(), "SELECT key FROM settings ORDER BY key")) {
        _db->LogFailure("cannot list the keys");
        return keys;
    }
    int result;
    while ((result = sqlite3_step(statement.Get())) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement.Get(), 0));
        const int size = sqlite3_column_bytes(statement.Get(), 0);
        std::string key =
            text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
        if (Kept(key) == nullptr)  // the kept writes are added below
            keys.push_back(std::move(key));
    }
    if (result != SQLITE_DONE)
        _db->LogFailure("cannot list the keys");
    for (const auto& [key, value] : _db->pending) {
        if (value)
            keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

const std::filesystem::path& SqliteSettingsStore::FilePath() const {
    return _db->path;
}

std::string SqliteSettingsStore::JournalMode() const {
    return QueryText(_db->Db(), "PRAGMA journal_mode").value_or("");
}

int SqliteSettingsStore::SynchronousLevel() const {
    std::string level = QueryText(_db->Db(), "PRAGMA synchronous").value_or("-1");
    return std::stoi(level);
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& folder) {
    if (auto store = SqliteSettingsStore::Open(folder)) {
        return store;
    }
    Log::Warning((folder / SqliteSettingsStore::kFileName).string() +
                 ": settings are kept in memory for this run and will not be saved");
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace tuvelo
