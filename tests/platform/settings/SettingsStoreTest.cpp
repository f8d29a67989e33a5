/*
 * Holds the settings stores to one contract by running the same tests on the memory and the SQLite
 * backend. SetUp opens a store in a folder of its own, the test writes to it, and Reopened gives
 * back what a fresh start would find. Since Reopened may replace the store, a reference taken
 * before the call must not be used after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

/// One backend under test: how to make it, and how to get it back as a fresh start would (the
/// memory store comes back as itself; the file store is closed and opened again).
struct Backend {
    const char* name;
    // Called again with the same folder on a reopen, so a file store finds its earlier data there.
    std::function<std::unique_ptr<SettingsStore>(const TempFolder&)> open;
    // False for the memory store, because a second one would start out empty.
    bool reopens;
};

class SettingsStoreTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { _store = GetParam().open(_folder); }

    SettingsStore& Reopened() {
        if (GetParam().reopens) {
            // The old store is closed before the new one opens, so the two do not have the file
            // open at once.
            _store.reset();
            _store = GetParam().open(_folder);
        }
        return *_store;
    }

    // Declared before the store and so destroyed after it: the file is closed by the time the
    // folder goes.
    TempFolder _folder;
    std::unique_ptr<SettingsStore> _store;
};

TEST_P(SettingsStoreTest, ValuesComeBackAfterReopening) {
    _store->SetString("tutorial completed", "yes");
    _store->SetInt("gdpr accepted", -1);
    _store->SetInt("max", INT_MAX);
    _store->SetInt("min", INT_MIN);
    _store->SetString("empty", "");
    _store->Save();
    SettingsStore& store = Reopened();
    // The defaults asked for differ from the stored values, so a lost value cannot pass for a kept
    // one.
    EXPECT_EQ(store.GetString("tutorial completed", "no"), "yes");
    EXPECT_EQ(store.GetInt("gdpr accepted", 0), -1);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    // An empty text is a value: the key exists and the default is not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

TEST_P(SettingsStoreTest, AbsentKeysAnswerTheDefault) {
    EXPECT_FALSE(_store->HasKey("unlock puzzle"));
    EXPECT_EQ(_store->GetInt("unlock puzzle", -1), -1);
    EXPECT_EQ(_store->GetString("tutorial completed", "no"), "no");
    EXPECT_EQ(_store->GetString("tutorial completed"), "");
}

TEST_P(SettingsStoreTest, TheOtherTypeAnswersTheDefault) {
    _store->SetString("level", "12");
    // Text that looks like a number is not converted, and the failed read leaves it as it was.
    EXPECT_EQ(_store->GetInt("level", -1), -1);
    EXPECT_EQ(_store->GetString("level"), "12");
    EXPECT_TRUE(_store->HasKey("level"));

    _store->SetInt("level", 13);  // replaces the text, whatever its type
    EXPECT_EQ(_store->GetString("level", "none"), "none");
    EXPECT_EQ(Reopened().GetInt("level"), 13);
}

TEST_P(SettingsStoreTest, WritesReplaceAndDeletesRemove) {
    _store->SetString("coins", "10");
    _store->SetString("coins", "20");
    _store->SetInt("hearts", 5);
    _store->SetInt("stars", 1);
    _store->DeleteKey("coins");
    // Deleting an absent key does nothing and raises no error.
    _store->DeleteKey("never there");
    EXPECT_FALSE(_store->HasKey("coins"));
    EXPECT_EQ(Reopened().GetInt("hearts"), 5);
    _store->DeleteAll();
    EXPECT_FALSE(_store->HasKey("hearts"));
    // Neither the writes nor the deletes were followed by Save, yet they hold after a reopen.
    EXPECT_FALSE(Reopened().HasKey("stars"));
}

TEST_P(SettingsStoreTest, KeysAndValuesAreStoredLiterally) {
    // Quotes and SQL text would break a statement built by joining strings, and "%_*?" would match
    // other keys if it were taken as a pattern. The key with a zero inside is given its length,
    // 10, since it would otherwise end after "nul".
    const std::string keys[] = {
        "it's", "\"quoted\"", "x'); DROP TABLE settings; --", "' OR '1'='1",
        "%_*?", "",           std::string("nul\0inside", 10), "\xF0\x9F\x90\xB1 cat",
    };
    for (const std::string& key : keys) {
        _store->SetString(key, key + " value");
    }
    _store->SetString("plain", std::string("a\0b", 3));
    SettingsStore& store = Reopened();
    for (const std::string& key : keys) {
        EXPECT_EQ(store.GetString(key), key + " value") << key;
    }
    EXPECT_EQ(store.GetString("plain"), std::string("a\0b", 3));
    // Would be found if keys were cut at the zero.
    EXPECT_FALSE(store.HasKey("nul"));
    EXPECT_FALSE(store.HasKey("1"));
    // Run as SQL, this key's condition would delete other rows too, so a neighbour is checked
    // afterwards.
    store.DeleteKey("' OR '1'='1");
    EXPECT_TRUE(store.HasKey("it's"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStoreTest,
    testing::Values(Backend{"Memory",
                            [](const TempFolder&) -> std::unique_ptr<SettingsStore> {
                                return std::make_unique<MemorySettingsStore>();
                            },
                            false},
                    Backend{"Sqlite",
                            [](const TempFolder& folder) -> std::unique_ptr<SettingsStore> {
                                return SqliteSettingsStore::Open(folder.Path());
                            },
                            true}),
    [](const auto& backendInfo) { return std::string(backendInfo.param.name); });

}  // namespace
}  // namespace tuvelo
