/*
 * Checks what the desktop services do when the data folder cannot be used: the game gets a
 * temporary run folder, a notice and a log line say that progress will not be kept, and the folder
 * goes when the services do. One test locks the folder and works in a child without write rights;
 * the other gives a file in its place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "app/GameServices.h"
#include "core/save/GameState.h"
#include "core/save/NrbfCodec.h"
#include "platform/Log.h"
#include "platform/files/FileIO.h"
#include "platform/files/FileTestSupport.h"

namespace tuvelo {
namespace {

TEST(GameServicesTest, AFolderThatCanBeReadButNotWrittenIsPlayedFromACopyRemovedAtTheEnd) {
    testing::TempFolder temp;
    const std::filesystem::path locked = temp.File("locked");
    std::filesystem::create_directory(locked);
    GameStateData saved;
    saved.Level = 7;
    saved.Money = 120;
    ASSERT_TRUE(WriteFileAtomically(locked / "game.data", NrbfCodec::Write(saved)).IsValid());
    ::chmod((locked / "game.data").c_str(), 0644);
    ::chmod(locked.c_str(), 0555);

    // The rights are dropped in a child run, so its findings come back as lines of text: run
    // folder, notice, level with money, and whether the log warned. The order here must match the
    // getline calls below.
    const auto child = testing::RunWithoutWriteRights([&](int out) {
        LogCapture log;
        std::string told;
        {
            GameServices services = CreateDesktopServices(locked, true);
            const GameState state = GameState::LoadOrCreate(services.dataFolder);
            // Built inside the block, while the services and their folder still exist; told
            // outlives them.
            told = services.dataFolder.string() + "\n" + services.notice + "\n" +
                   std::to_string(state.Level()) + " " + std::to_string(state.Money) + "\n" +
                   (log.Contains("its progress is played") ? "warned" : "silent");
        }
        testing::Tell(out, told);
        return 0;
    });

    std::istringstream lines(child.output);
    std::string runFolder, notice, progress, warned;
    std::getline(lines, runFolder);
    std::getline(lines, notice);
    std::getline(lines, progress);
    std::getline(lines, warned);
    EXPECT_NE(runFolder, locked.string());
    EXPECT_EQ(notice,
              "progress will not be kept: " + locked.string() + " can be read but not written");
    EXPECT_EQ(progress, "7 120") << "the saved progress is played";
    EXPECT_EQ(warned, "warned");
    // An empty path would not exist either, so it is ruled out first; otherwise a child that said
    // nothing would pass.
    EXPECT_FALSE(runFolder.empty() || std::filesystem::exists(runFolder)) << runFolder;
    ::chmod(locked.c_str(), 0755);
}

TEST(GameServicesTest, ADataFolderThatIsAFileLeavesNoTemporaryFolderBehind) {
    testing::TempFolder temp;
    testing::WriteBytes(temp.File("file"), "not a folder");
    std::filesystem::path runFolder;
    std::string notice;
    {
        // Declared before the services, so the log is still captured while they are destroyed.
        LogCapture log;
        GameServices services = CreateDesktopServices(temp.File("file"), true);
        runFolder = services.dataFolder;
        notice = services.notice;
        EXPECT_TRUE(std::filesystem::is_directory(runFolder));
        EXPECT_TRUE(log.Contains("progress will not be kept"));
    }
    // Copied out above, because the services that held the notice are gone by now.
    EXPECT_EQ(notice, "progress will not be kept: there is no data folder");
    EXPECT_FALSE(std::filesystem::exists(runFolder)) << runFolder;
}

}  // namespace
}  // namespace tuvelo
