/*
 * Checks what the SQLite store does with its files, beyond reading and writing values: journal
 * mode, locks held by others, damaged or foreign files, and the fallback to memory. Tests look at
 * the result from outside, through Rows with its own connection, through file names and through
 * the captured log. A file that cannot be used is renamed and kept, with a time in its name, so
 * those tests pass FixedTime as the clock. Stores are reset where a test needs the file closed
 * before it goes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "platform/Log.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// 2024-03-05 06:07:08 UTC, so moved-aside names are known in advance.
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::from_time_t(1709618828);
}

/// Every file name in the folder, sorted.
std::vector<std::string> Files(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted to compare them as a
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

/// Runs SQL on the file through a connection of the test's own, as another program would.
std::vector<std::string> Rows(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Creates the file if it is absent, which lets a test build a database from nothing.
    EXPECT_EQ(
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // CREATE and INSERT finish on the first step and give no rows, so the same function serves to
    // change the file.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            // Columns are joined with a bar, so 'coins' and 1.5 read "coins|1.5"; a NULL becomes
            // an empty text.
            row +=
                (i > 0 ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST(SqliteSettingsStoreTest, RunsWithWriteAheadJournalAndFullSync) {
    TempFolder folder;
    auto store = SqliteSettingsStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->JournalMode(), "wal");
    EXPECT_EQ(store->SynchronousLevel(), 2);  // FULL
    // A write comes before the look at the folder, so that there is a journal file to find.
    store->SetInt("coins", 7);
    EXPECT_EQ(store->FilePath(), folder / "settings.db");
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.db-wal"));
    // The journal mode is kept in the file itself: header bytes 18 and 19 are 2 for WAL.
    std::string header = folder.Read("settings.db").substr(0, 20);
    // The signature ends in a zero byte, so the length 16 is given to keep it in the comparison.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST(SqliteSettingsStoreTest, WritesAreVisibleToOtherReadersBeforeSave) {
    TempFolder folder;
    auto store = SqliteSettingsStore::Open(folder.Path());
    store->SetString("x'); DROP TABLE settings; --", "it's \"here\"");
    store->SetInt("level", 3);
    // No Save has been called, so the rows come from the write itself. typeof shows that a number
    // is stored as an integer and not as text.
    EXPECT_THAT(Rows(folder / "settings.db", "SELECT key, typeof(value), value FROM settings"),
                ElementsAre("level|integer|3", "x'); DROP TABLE settings; --|text|it's \"here\""));
}

TEST(SqliteSettingsStoreTest, SaveWritesTheJournalBackIntoTheMainFile) {
    TempFolder folder;
    auto store = SqliteSettingsStore::Open(folder.Path());
    store->SetString("coins", "12");
    store->Save();
    // The main file alone, as a copy taken now would be, already holds the value.
    std::filesystem::create_directory(folder / "copy");
    // The journal is deliberately left behind: a value still waiting in it would be missing from
    // the copy.
    std::filesystem::copy_file(folder / "settings.db", folder / "copy" / "settings.db");
    EXPECT_EQ(SqliteSettingsStore::Open(folder / "copy")->GetString("coins"), "12");
}

/// Another program's connection that holds the file's write lock while it lives.
class Locker {
public:
    explicit Locker(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A plain BEGIN takes no lock until the first statement; IMMEDIATE takes the write lock at
        // once. The file must exist already, as the open flags do not create it.
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Locker() {
        // Ends the transaction and with it the lock, so leaving the scope lets the store write
        // again.
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }

private:
    sqlite3* _db = nullptr;
};

TEST(SqliteSettingsStoreTest, WritesWhileAnotherProgramHoldsTheFileAreKeptAndWrittenLater) {
    TempFolder folder;
    auto store = SqliteSettingsStore::Open(folder.Path());
    store->SetInt("coins", 1);
    store->SetString("gone", "soon");
    LogCapture log;
    {
        Locker other(folder / "settings.db");
        // A replaced value, a new one and a deletion are all held back here, and the Save that
        // cannot write them must not drop them.
        store->SetInt("coins", 5);
        store->SetString("skin", "red");
        store->DeleteKey("gone");
        store->Save();
        // Read back from memory, as the game goes on.
        EXPECT_EQ(store->GetInt("coins"), 5);
        EXPECT_EQ(store->GetString("skin"), "red");
        EXPECT_FALSE(store->HasKey("gone"));
        // The waiting value is an integer, so asking for text gives the default just as it would
        // from the file.
        EXPECT_EQ(store->GetString("coins", "none"), "none") << "typed as stored";
    }
    // Four calls met the lock, but the log has one line for them.
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("another program holds the settings")));
    // The lock is gone, so this Save writes the waiting changes: coins goes from 1 to 5, skin
    // appears and gone disappears.
    store->Save();
    EXPECT_THAT(Rows(folder / "settings.db", "SELECT key, value FROM settings"),
                ElementsAre("coins|5", "skin|red"));

    // Kept writes the lock outlives until the store closes are written then.
    {
        Locker other(folder / "settings.db");
        // The order must be kept: with DeleteAll replayed after SetInt, level would be lost as
        // well.
        store->DeleteAll();
        store->SetInt("level", 2);
    }
    // No Save follows the lock this time, so closing the store has to write what is left.
    store.reset();
    EXPECT_THAT(Rows(folder / "settings.db", "SELECT key, value FROM settings"),
                ElementsAre("level|2"));
}

TEST(SqliteSettingsStoreTest, NotADatabaseIsMovedAsideAndAFreshStoreUsed) {
    TempFolder folder;
    folder.Write("settings.db", "this is not a database, but somebody's text");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(folder.Path(), &FixedTime);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr((folder / "settings.db").string() +
                                          ": file is not a database; moved aside "
                                          "to settings.db.unreadable-20240305T060708Z"));
    // The old file is renamed and not rewritten, so its contents can still be recovered.
    EXPECT_EQ(folder.Read("settings.db.unreadable-20240305T060708Z"),
              "this is not a database, but somebody's text");
    store->SetString("tutorial completed", "yes");
    // Opened a second time to show that the replacement is a real file store and not one in
    // memory.
    EXPECT_EQ(SqliteSettingsStore::Open(folder.Path())->GetString("tutorial completed"), "yes");
}

TEST(SqliteSettingsStoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    TempFolder folder;
    LogCapture log;
    folder.Write("settings.db", "first");
    // Leaves "first" moved aside, and closes the fresh store so that its file can be overwritten
    // below.
    SqliteSettingsStore::Open(folder.Path(), &FixedTime).reset();
    folder.Write("settings.db", "second");
    folder.Write("settings.db-wal", "its journal");
    // The clock gives the same second again, so the plain name is taken and "-2" is added. The
    // journal follows its database under the same new name, which keeps the pair together.
    ASSERT_NE(SqliteSettingsStore::Open(folder.Path(), &FixedTime), nullptr);
    EXPECT_TRUE(log.Contains("moved aside to settings.db.unreadable-20240305T060708Z-2"));
    EXPECT_EQ(folder.Read("settings.db.unreadable-20240305T060708Z"), "first");
    EXPECT_EQ(folder.Read("settings.db.unreadable-20240305T060708Z-2"), "second");
    EXPECT_EQ(folder.Read("settings.db.unreadable-20240305T060708Z-2-wal"), "its journal");
}

TEST(SqliteSettingsStoreTest, AnEmptyFileBesideAFullJournalIsKeptAside) {
    TempFolder folder;
    folder.Write("settings.db", "");
    folder.Write("settings.db-wal", "frames");
    LogCapture log;
    // SQLite takes an empty file for a new database, so the store must look at the journal beside
    // it to notice that data may be lost.
    ASSERT_NE(SqliteSettingsStore::Open(folder.Path(), &FixedTime), nullptr);
    EXPECT_TRUE(log.Contains("settings.db: file is empty but its journal is not; moved aside"));
    EXPECT_EQ(folder.Read("settings.db.unreadable-20240305T060708Z-wal"), "frames");
}

TEST(SqliteSettingsStoreTest, ADatabaseOfAnotherLayoutIsKeptAside) {
    TempFolder folder;
    // A valid database with a table of the expected name but other columns, so opening it succeeds
    // and the columns have to be compared.
    Rows(folder / "other.db", "CREATE TABLE settings (name TEXT, amount REAL)");
    Rows(folder / "other.db", "INSERT INTO settings VALUES ('coins', 1.5)");
    std::filesystem::rename(folder / "other.db", folder / "settings.db");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(folder.Path(), &FixedTime);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("holds a different settings layout"));
    // The other program's row is still in the moved file, and the check below shows that it was
    // not carried over.
    EXPECT_THAT(Rows(folder / "settings.db.unreadable-20240305T060708Z", "SELECT * FROM settings"),
                ElementsAre("coins|1.5"));
    EXPECT_FALSE(store->HasKey("coins"));
}

TEST(SqliteSettingsStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    TempFolder folder;
    folder.Write("blocker", "a file where the data folder should be");
    LogCapture log;
    // Open answers null when the file cannot be used; OpenSettingsStore is the one that turns this
    // into a memory store.
    EXPECT_EQ(SqliteSettingsStore::Open(folder / "blocker"), nullptr);
    // The parent is an ordinary file, so the folder cannot be made.
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder / "blocker" / "tuvelo");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
    EXPECT_TRUE(log.Contains("blocker/tuvelo/settings.db: cannot create the folder"));
    EXPECT_TRUE(log.Contains("settings are kept in memory for this run"));
    EXPECT_EQ(folder.Read("blocker"), "a file where the data folder should be");
}

TEST(SqliteSettingsStoreTest, OutsideEditsOfTheWrongShapeReadAsDefaults) {
    TempFolder folder;
    // Opened and closed once, so that the table exists for the outside INSERT.
    SqliteSettingsStore::Open(folder.Path()).reset();
    // 4294967296 is 2 to the power 32, and a 32-bit integer ends at 2147483647; cut to 32 bits it
    // would read as 0.
    Rows(folder / "settings.db",
         "INSERT INTO settings VALUES ('big', 4294967296), ('real', 2.5), ('blob', x'00ff')");
    auto store = SqliteSettingsStore::Open(folder.Path());
    LogCapture log;
    EXPECT_EQ(store->GetInt("big", -1), -1);
    // Checked before the other reads, so the one line belongs to "big".
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("\"big\" holds an integer outside 32 bits")));
    EXPECT_EQ(store->GetInt("real", -1), -1);
    EXPECT_EQ(store->GetString("blob", "none"), "none");
    // The key still counts as present, although neither type can read it.
    EXPECT_TRUE(store->HasKey("blob"));
}

TEST(SqliteSettingsStoreTest, TheGameStoreIsTheFileWhenItCanBe) {
    TempFolder folder;
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.Path());
    EXPECT_TRUE(store->IsPersistent());
    // The two side files belong to the write-ahead journal and are there because the store is
    // still open.
    EXPECT_THAT(Files(folder), ElementsAre("settings.db", "settings.db-shm", "settings.db-wal"));
}

}  // namespace
}  // namespace tuvelo
