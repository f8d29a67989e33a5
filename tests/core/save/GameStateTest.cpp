/*
 * Follows the saved game through its life: LoadOrCreate reads the save file or writes a new game,
 * methods that change progress rewrite the file at once, and damaged or unwritable files are
 * handled without losing data. The tests compare the GameState in memory with the file, which they
 * decode separately, because the two may differ on purpose after a failed save or a Reset. Skin
 * purchases and level texts are tested on a GameState built directly from a folder, which reads
 * and writes no file. Failure cases also fix the log lines and the exact files left in the folder.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/save/GameState.h"
#include "core/save/NrbfCodec.h"
#include "platform/Log.h"
#include "platform/files/FileIO.h"
#include "platform/files/FileTestSupport.h"

namespace tuvelo {
namespace {

using testing::TempFolder;

// Decodes the file without going through GameState, so a test sees what is on disk and not what is
// in memory. It returns a value, which rules out the ASSERT macros; a failure is recorded and the
// function goes on with empty bytes or default data.
GameStateData ReadSaveFile(const std::filesystem::path& path) {
    const Result<std::vector<std::uint8_t>> file = ReadFile(path, SaveSystem::kMaxFileBytes);
    EXPECT_TRUE(file.IsValid()) << file.Error();
    // An invalid Result must not be dereferenced, so a failed read passes an empty buffer to the
    // codec, and the test then reports both errors.
    auto read =
        NrbfCodec::Read(file.IsValid() ? *file : std::vector<std::uint8_t>(), path.string());
    EXPECT_TRUE(read.IsValid()) << read.Error();
    return read.IsValid() ? read->data : GameStateData();
}

class GameStateTest : public ::testing::Test {
protected:
    std::filesystem::path SavePath() const { return folder.File("game.data"); }
    GameStateData Saved() const { return ReadSaveFile(SavePath()); }

    TempFolder folder;
};

// FitstTime is true only for the launch that had to create the file. The equal LastOpenDate shows
// that loading an existing game does not stamp a new date.
TEST_F(GameStateTest, FirstLaunchWritesANewGameAndTheNextLaunchReadsIt) {
    const GameState first = GameState::LoadOrCreate(folder.Path());

    EXPECT_TRUE(first.FitstTime());
    EXPECT_EQ(first.Level(), 1);
    EXPECT_EQ(first.Money, 0);
    EXPECT_EQ(first.GetOwnedSkinsString(), "0.0.0");
    EXPECT_EQ(first.GetCurrentSkinsString(), "0.0.0");
    EXPECT_EQ(first.Language, "EN");
    EXPECT_TRUE(first.VibrationOn);
    EXPECT_EQ(first.SaveSystemVersion(), "1.0");
    EXPECT_EQ(first.CurrentLevelScore(), 10);
    EXPECT_EQ(first.Levels().size(), GameStateData::kLevelCount);
    const GameStateData saved = Saved();
    EXPECT_EQ(saved.Level, 1);
    EXPECT_EQ(saved.LastOpenDate, first.LastOpenDate);

    const GameState second = GameState::LoadOrCreate(folder.Path());

    EXPECT_FALSE(second.FitstTime());
    EXPECT_EQ(second.LastOpenDate, first.LastOpenDate);
}

// Only a name that matches as a whole is removed. The extra ".kept" at the end or the name of a
// different file at the start is enough to keep a file.
TEST_F(GameStateTest, TemporaryFilesOfACutOffSaveAreRemovedAtStart) {
    GameState::LoadOrCreate(folder.Path());
    // What a kill during WriteFileAtomically leaves, beside files that only look alike.
    testing::WriteBytes(folder.File(".game.data.tmp-a1B2c3"), "half a save");
    testing::WriteBytes(folder.File(".game.data.tmp-a1B2c3.kept"), "someone else's");
    testing::WriteBytes(folder.File(".settings.db.tmp-a1B2c3"), "another file's");
    // The capture starts after the preparation, so the line it finds belongs to the second start.
    LogCapture log;

    const GameState next = GameState::LoadOrCreate(folder.Path());

    EXPECT_FALSE(next.FitstTime());
    EXPECT_FALSE(std::filesystem::exists(folder.File(".game.data.tmp-a1B2c3")));
    EXPECT_TRUE(std::filesystem::exists(folder.File(".game.data.tmp-a1B2c3.kept")));
    EXPECT_TRUE(std::filesystem::exists(folder.File(".settings.db.tmp-a1B2c3")));
    EXPECT_TRUE(log.Contains(".game.data.tmp-a1B2c3, left by a save that was cut off"))
        << (log.Lines().empty() ? "no lines" : log.Lines()[0]);
}

// The members get values a new game does not have, such as level 12 or no language, so a member
// forgotten while loading would show up as a difference.
TEST_F(GameStateTest, LoadCopiesEverySavedMemberButNotTheLevelTexts) {
    GameStateData data;
    data.GameIsMute = true;
    data.NoAdBought = true;
    data.CommentIntentShow = true;
    data.SaveSystemVersion = "0.9";
    data.Levels[0] = "l.1.abc.4";
    data.Level = 12;
    data.Money = 345;
    data.OwnedSkin = "0-2.1.0";
    data.CurrentSkin = "2.1.0";
    data.Language = std::nullopt;
    data.CountOfContinuousDayUserOpenGame = 6;
    data.LastOpenDate = "then";
    data.VibrationOn = false;
    data.KeyCount = 2;
    ASSERT_TRUE(SaveSystem(folder.Path()).Save(data));

    GameState state = GameState::LoadOrCreate(folder.Path());

    EXPECT_FALSE(state.FitstTime());
    // Levels are counted from 1 and the array from 0, so the text put in Levels[0] is asked for as
    // level 1. It was saved, yet it is absent after loading.
    EXPECT_EQ(state.GetLevelString(1), std::nullopt);
    GameStateData expected = data;
    // The expected record therefore lacks this one text, both in memory and in the file after the
    // next Save.
    expected.Levels[0] = std::nullopt;
    EXPECT_TRUE(GameStateData(state) == expected);
    EXPECT_EQ(state.GetCurrentSkinsString(), "2.1.0");
    // Saving writes back the same record.
    ASSERT_TRUE(state.Save());
    EXPECT_TRUE(Saved() == expected);
}

// The file is read again between the calls, so a method that changed only memory would fail. The
// level goes 1, 2, 40, 39.
TEST_F(GameStateTest, ChangesThatSaveRewriteTheFileAtOnce) {
    GameState state = GameState::LoadOrCreate(folder.Path());

    EXPECT_EQ(state.IncreaseLevel(), 2);
    EXPECT_EQ(Saved().Level, 2);
    EXPECT_EQ(state.ChangeLevel(40), 40);
    EXPECT_EQ(state.DecreaseLevel(), 39);
    EXPECT_EQ(Saved().Level, 39);
    EXPECT_EQ(state.CurrentLevelScore(), 200);

    state.Increase1000Money();
    EXPECT_EQ(Saved().Money, 1000);
    // Assigning the member does not write the file; the method after it does. Taking 500 from 300
    // stops at 0 and does not go negative.
    state.Money = 300;
    state.Decrease500Money();
    EXPECT_EQ(state.Money, 0);
    EXPECT_EQ(Saved().Money, 0);

    state.OnCommentIntentShowed();
    EXPECT_TRUE(Saved().CommentIntentShow);

    state.SetCurrentSkinsString("1-2.0.3");
    EXPECT_EQ(Saved().CurrentSkin, "1-2.0.3");
    // Two groups instead of three are not a valid skin text, so the call is ignored and the
    // earlier value stays.
    state.SetCurrentSkinsString("1.2");
    EXPECT_EQ(state.GetCurrentSkinsString(), "1-2.0.3");
}

TEST_F(GameStateTest, KeysCountUpAndDownButNotBelowZero) {
    // The key messages appear only in development mode. The destructor restores the former mode
    // even if the test is left early, so other tests are not affected.
    struct DevMode {
        DevMode() : was(Log::DevMode()) { Log::SetDevMode(true); }
        ~DevMode() { Log::SetDevMode(was); }
        bool was;
    } devMode;
    LogCapture log;
    GameState state = GameState::LoadOrCreate(folder.Path());

    // At zero nothing is logged either, so the first expected line belongs to the first
    // IncreaseKey. The count then goes 1, 2, 1.
    state.DecreaseKey();
    EXPECT_EQ(state.KeyCount, 0);
    EXPECT_TRUE(log.Lines().empty());
    state.IncreaseKey();
    state.IncreaseKey();
    state.DecreaseKey();

    EXPECT_EQ(state.KeyCount, 1);
    EXPECT_EQ(Saved().KeyCount, 1);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[Tuvelo] Key Count: 1", "[Tuvelo] Key Count: 2",
                                        "[Tuvelo] Key Count: 1"}));
    Log::SetDevMode(false);
}

// Reset replaces the file only. The running object keeps level 9, and the new game comes into play
// when LoadOrCreate reads the file.
TEST_F(GameStateTest, ResetWritesANewGameAndKeepsTheValuesInMemory) {
    GameState state = GameState::LoadOrCreate(folder.Path());
    state.ChangeLevel(9);

    ASSERT_TRUE(state.Reset());

    EXPECT_EQ(state.Level(), 9);
    EXPECT_EQ(Saved().Level, 1);
}

// A valid text has exactly three groups separated by dots, each with one or more numbers joined by
// "-". Because "-" separates, "-5" begins with an empty item just as "1-" ends with one, and both
// are refused. Spaces and a plus sign are tolerated. Each number must fit 32 bits: 2147483647
// passes, one more does not.
TEST(GameStateSkinsTest, RecognisesStandardSkinsTexts) {
    const std::pair<GameState::Text, bool> cases[] = {
        {"1-2.0.3", true}, {"0.0.0", true},           {"+1.2. 3 ", true}, {"0-1-2.4-5.6", true},
        {"0.0", false},    {"0.0.0.0", false},        {"0..0", false},    {"1-.0.0", false},
        {"a.0.0", false},  {"0.0.2147483648", false}, {"0.0.-5", false},  {"0.0.2147483647", true},
        {"", false},       {std::nullopt, false},
    };
    for (const auto& [text, standard] : cases) {
        EXPECT_EQ(GameState::IsStandardSkinsString(text), standard) << text.value_or("(none)");
    }
}

// These methods leave saving to their caller. The state is built directly, without LoadOrCreate,
// so the last check can demand that no file exists at all.
TEST_F(GameStateTest, AddsAndBuysSkinsWithoutSaving) {
    GameState state(folder.Path());

    // The first argument picks the group, counted from 0, and the second is appended to it:
    // "0.0.0" becomes "0.0-4.0". Groups 3 and -1 do not exist, so the text is left as it was.
    EXPECT_TRUE(state.TryAddNewSkin(1, 4));
    EXPECT_EQ(state.OwnedSkins, "0.0-4.0");
    EXPECT_FALSE(state.TryAddNewSkin(3, 4));
    EXPECT_FALSE(state.TryAddNewSkin(-1, 4));
    EXPECT_EQ(state.OwnedSkins, "0.0-4.0");
    // A missing text is treated as "0.0.0", so the addition still works and gives "0-7.0.0".
    state.OwnedSkins = std::nullopt;
    EXPECT_TRUE(state.TryAddNewSkin(0, 7));
    EXPECT_EQ(state.OwnedSkins, "0-7.0.0");

    state.Money = 100;
    // A price must be above 0 and no more than the money held. With 100, the prices 0 and 101 are
    // refused, while 60 leaves 40.
    EXPECT_FALSE(state.TryDecreseNewSkinPrice(0));
    EXPECT_EQ(state.Money, 100);
    EXPECT_FALSE(state.TryDecreseNewSkinPrice(101));
    EXPECT_TRUE(state.TryDecreseNewSkinPrice(60));
    EXPECT_EQ(state.Money, 40);

    // Either both money and skins change, or neither does. 0 is no valid price and 41 is more than
    // the 40 held.
    EXPECT_FALSE(state.BuyNewSkin(0, 1, 2));
    EXPECT_FALSE(state.BuyNewSkin(41, 1, 2));
    EXPECT_EQ(state.Money, 40);
    EXPECT_FALSE(state.BuyNewSkin(10, 5, 2));  // no such group: nothing is paid
    EXPECT_EQ(state.Money, 40);
    EXPECT_EQ(state.OwnedSkins, "0-7.0.0");
    EXPECT_TRUE(state.BuyNewSkin(10, 1, 3));
    EXPECT_EQ(state.Money, 30);
    // Spending the exact amount is allowed: 30 - 30 leaves 0.
    EXPECT_TRUE(state.BuyNewSkin(30, 2, 9));
    EXPECT_EQ(state.Money, 0);
    EXPECT_EQ(state.OwnedSkins, "0-7.0-3.0-9");
    EXPECT_FALSE(std::filesystem::exists(folder.File("game.data")));
}

// A level text has four parts separated by dots: the solver type, the rope indexes, the moves and
// the move limit. The array index is one less than the level, so Levels()[9] belongs to level 10.
TEST_F(GameStateTest, ReadsTheLevelTexts) {
    GameState state(folder.Path());
    state.Levels()[9] = "l.0312.abc.10";
    state.Levels()[29] = "n.7.xyz.10";
    state.Levels()[44] = "l.1.m.10";
    state.Levels()[179] = "l.1.m.10";
    state.Levels()[0] = "l.1.m.10";
    state.Levels()[1] = "x.2";
    state.Levels()[2] = "l.4a.m.ten";

    EXPECT_EQ(state.GetLevelString(10), "l.0312.abc.10");
    // Levels 0 and 10001 lie outside the range and give no text instead of reading beyond the
    // array.
    EXPECT_EQ(state.GetLevelString(0), std::nullopt);
    EXPECT_EQ(state.GetLevelString(10001), std::nullopt);
    EXPECT_EQ(state.GetLevelSolverType(10), SolverType::LONG);
    EXPECT_EQ(state.GetLevelSolverType(30), SolverType::NORMAL);
    // A level without a text is NORMAL, the same as one marked "n".
    EXPECT_EQ(state.GetLevelSolverType(11), SolverType::NORMAL);
    EXPECT_EQ(state.GetLevelMoveString(10), "abc");
    // "x.2" has only two parts, so there is no move text to return.
    EXPECT_EQ(state.GetLevelMoveString(2), "");
    // Each digit is one index, so "0312" gives 0, 3, 1, 2 and an index above 9 cannot be
    // expressed.
    EXPECT_EQ(state.GetLevelUsusedRopesIndexes(10), (std::vector<std::int32_t>{0, 3, 1, 2}));
    EXPECT_TRUE(state.GetLevelUsusedRopesIndexes(11).empty());
    state.ChangeLevel(10);
    EXPECT_EQ(state.GetCurrentLevelMoveString(), "abc");

    // The texts with a limit all say 10, but the result depends on the level: 30 for level 10, 25
    // for level 45 and 11 for levels 1, 30 and 180. Level 2 has too few parts and level 11 no
    // text, so both give -1.
    const std::pair<std::int32_t, std::int32_t> limits[] = {
        {10, 30}, {30, 11}, {45, 25}, {180, 11}, {1, 11}, {2, -1}, {11, -1},
    };
    for (const auto& [level, limit] : limits) {
        EXPECT_EQ(state.GetLevelMoveLimit(level), limit) << level;
    }
}

// "4a" is refused as a whole and does not yield the index 4. Each call logs its own line, in the
// order of the calls, and names the level as 3, not as array index 2.
TEST_F(GameStateTest, ALevelTextThatIsNotNumbersIsAnErrorNotACrash) {
    GameState state(folder.Path());
    state.Levels()[2] = "l.4a.m.ten";
    LogCapture log;

    EXPECT_EQ(state.GetLevelMoveLimit(3), -1);
    EXPECT_TRUE(state.GetLevelUsusedRopesIndexes(3).empty());

    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "[Tuvelo -- ERROR] saved level 3 \"l.4a.m.ten\": the move limit \"ten\" is not "
                  "a whole number",
                  "[Tuvelo -- ERROR] saved level 3 \"l.4a.m.ten\": the rope indexes \"4a\" are "
                  "not all digits"}));
}

// The damaged bytes must survive under the new name, since the new game takes over the original
// one. The name is matched by pattern because it contains the current time.
TEST_F(GameStateTest, AnUnreadableFileIsMovedAsideBeforeANewGameReplacesIt) {
    testing::WriteBytes(SavePath(), "not a save file");
    LogCapture log;

    const GameState state = GameState::LoadOrCreate(folder.Path());

    EXPECT_TRUE(state.FitstTime());
    EXPECT_EQ(state.Level(), 1);
    const auto entries = folder.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "game.data");
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(game\.data\.unreadable-\d{8}T\d{6}Z)")))
        << entries[1];
    EXPECT_EQ(testing::ReadBytes(folder.File(entries[1])), "not a save file");
    EXPECT_EQ(Saved().Level, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The type 110 in the message is simply the first byte of the text, the letter "n" in ASCII,
    // read where a record type is expected.
    EXPECT_EQ(log.Lines()[0], "[Tuvelo -- ERROR] " + SavePath().string() +
                                  ": offset 0: expected the serialization header (record type 0), "
                                  "found record type 110; moved it to " +
                                  folder.File(entries[1]).string() +
                                  " and starting from a new saved game");
}

TEST_F(GameStateTest, AnEarlierUnreadableCopyIsNeverOverwritten) {
    // Copies named for this second and the next ones already stand.
    const std::time_t now = std::time(nullptr);
    // The clock may move on before LoadOrCreate forms its own name, so three consecutive seconds
    // are occupied. If the name were free, the copy would get no "-2" and the count below would be
    // 0.
    for (std::time_t t = now; t < now + 3; ++t) {
        testing::WriteBytes(folder.File(SaveSystem::UnreadableFileName(t)), "earlier");
    }
    testing::WriteBytes(SavePath(), "damaged");
    LogCapture log;

    GameState::LoadOrCreate(folder.Path());

    int copies = 0;
    for (const auto& name : folder.Entries()) {
        const std::string content = testing::ReadBytes(folder.File(name));
        if (name.ends_with("-2")) {
            EXPECT_EQ(content, "damaged");
            ++copies;
        } else if (name != "game.data") {
            EXPECT_EQ(content, "earlier") << name;
        }
    }
    EXPECT_EQ(copies, 1);
}

// The result does not depend on the time zone of the machine: the given time is 75907 seconds past
// midnight UTC, which is 21:05:07 and appears as 210507.
TEST(SaveSystemTest, NamesUnreadableCopiesByTheUtcTime) {
    EXPECT_EQ(SaveSystem::UnreadableFileName(1710450307), "game.data.unreadable-20240314T210507Z");
}

// Moving a file needs write permission on its folder, which mode 0555 takes away. The damaged file
// then blocks later saves too, while play goes on in memory.
TEST_F(GameStateTest, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    testing::WriteBytes(SavePath(), "damaged");
    ::chmod(folder.Path().c_str(), 0555);

    // The checks run in a child, so its findings come back as an exit code and as text. Each log
    // line gets a line break, which lets the parent count the lines.
    const auto child = testing::RunWithoutWriteRights([&](int out) {
        LogCapture log;
        GameState state = GameState::LoadOrCreate(folder.Path());
        state.IncreaseLevel();
        state.Reset();
        for (const auto& line : log.Lines())
            testing::Tell(out, line + "\n");
        // IncreaseLevel still raises the level to 2 although its save is refused, and Reset does
        // not change it back.
        return state.Level() == 2 && state.FitstTime() ? 0 : 1;
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(testing::ReadBytes(SavePath()), "damaged");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
    // The target name between these two parts contains the current time, so the message is checked
    // in pieces around it.
    EXPECT_NE(child.output.find("; cannot move it aside to "), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("Permission denied; it stays in place and nothing will be saved "
                                "over it\n"),
              std::string::npos)
        << child.output;
    // One line for the load, one for the first refused save, none for the second.
    EXPECT_EQ(std::count(child.output.begin(), child.output.end(), '\n'), 2) << child.output;
    EXPECT_NE(child.output.find(": not saving over the unreadable file that could not be moved "
                                "aside\n"),
              std::string::npos)
        << child.output;
}

// A save writes a temporary file first and replaces the old one only when that succeeded. The
// unchanged bytes and the single entry in the folder show that the old save is whole and the
// partial file is gone.
TEST_F(GameStateTest, AFailedSaveKeepsThePreviousFileAndTheValuesInMemory) {
    GameState state = GameState::LoadOrCreate(folder.Path());
    const std::string before = testing::ReadBytes(SavePath());
    LogCapture log;

    {
        // Writing more than 16 bytes fails while this object lives. The block ends the limit
        // before the files are checked and the next save is tried.
        testing::FileSizeLimit limit(16);
        EXPECT_EQ(state.IncreaseLevel(), 2);
    }

    EXPECT_EQ(state.Level(), 2);
    EXPECT_EQ(testing::ReadBytes(SavePath()), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Tuvelo -- ERROR] " + SavePath().string() +
                                                    ": cannot write: File too large; the game "
                                                    "goes on with the values it has"});
    // Unlike an unreadable file that could not be moved, a failed write does not block later
    // saves. This one stores level 3, including the step that was not saved before.
    EXPECT_EQ(state.IncreaseLevel(), 3);
    EXPECT_EQ(Saved().Level, 3);
}

// The folder is empty here, so there is nothing to move aside and the failed creation of the file
// is the only line logged. The player still gets a usable new game at level 1.
TEST_F(GameStateTest, ANewGameThatCannotBeWrittenLeavesTheDefaultsInMemory) {
    ::chmod(folder.Path().c_str(), 0555);

    const auto child = testing::RunWithoutWriteRights([&](int out) {
        LogCapture log;
        const GameState state = GameState::LoadOrCreate(folder.Path());
        for (const auto& line : log.Lines())
            testing::Tell(out, line + "\n");
        // FitstTime stays true although no file was written, so it reports that no saved game was
        // loaded, not that a new one reached the disk.
        return state.FitstTime() && state.Level() == 1 ? 0 : 1;
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_NE(child.output.find("cannot create a temporary file beside it: Permission denied"),
              std::string::npos)
        << child.output;
    EXPECT_EQ(std::count(child.output.begin(), child.output.end(), '\n'), 1) << child.output;
}

}  // namespace
}  // namespace tuvelo
