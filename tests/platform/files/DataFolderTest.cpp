/*
 * Pins down how the data folder is chosen, created and reported when it cannot be used. The choice
 * is tested with a flag and two strings passed as arguments, so no environment variable has to be
 * set. The opening tests work on real folders below a TempFolder and compare whole error texts, so
 * changing a message means changing it here too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/DataFolder.h"
#include "platform/files/FileTestSupport.h"

namespace tuvelo {
namespace {

using testing::TempFolder;

TEST(DataFolderTest, ChoosesTheFlagThenXdgDataHomeThenHome) {
    using std::filesystem::path;
    struct Case {
        std::optional<path> flag;
        const char* xdg;
        const char* home;
        std::optional<path> chosen;
    };
    // Rows go from the strongest source to the weakest. A relative or empty xdg value is passed
    // over in favour of home, and an empty home counts like a null one: neither gives a path.
    const Case cases[] = {
        {path("saves"), "/xdg", "/home/ann", path("saves")},
        {std::nullopt, "/xdg", "/home/ann", path("/xdg/tuvelo")},
        {std::nullopt, "relative/xdg", "/home/ann", path("/home/ann/.local/share/tuvelo")},
        {std::nullopt, "", "/home/ann", path("/home/ann/.local/share/tuvelo")},
        {std::nullopt, nullptr, "/home/ann", path("/home/ann/.local/share/tuvelo")},
        {std::nullopt, nullptr, "", std::nullopt},
        {std::nullopt, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::ChoosePath(c.flag, c.xdg, c.home), c.chosen)
            << (c.xdg ? c.xdg : "(no xdg)") << " " << (c.home ? c.home : "(no home)");
    }
}

TEST(DataFolderTest, CreatesAMissingFolderAndGivesItsAbsolutePath) {
    TempFolder temp;
    // Neither "a" nor "b" exists yet, so opening has to make the parents as well.
    const auto wanted = temp.File("a") / "b" / "tuvelo";

    const Result<DataFolder> result = DataFolder::OpenAt(wanted);

    ASSERT_TRUE(result.IsValid()) << result.Error();
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(result->Path(), wanted);
    EXPECT_EQ(result->File("game.data"), wanted / "game.data");
}

TEST(DataFolderTest, AFolderThatCannotBeMadeNamesThePathAndTheReason) {
    TempFolder temp;
    // A regular file blocks the path twice: first as the folder itself, then as its parent.
    testing::WriteBytes(temp.File("file"), "x");
    const auto underFile = temp.File("file") / "tuvelo";

    EXPECT_EQ(DataFolder::OpenAt(temp.File("file")).Error(),
              "data folder " + temp.File("file").string() + ": cannot create: Not a directory");
    EXPECT_EQ(DataFolder::OpenAt(underFile).Error(),
              "data folder " + underFile.string() + ": cannot create: Not a directory");
    EXPECT_EQ(DataFolder::OpenAt("").Error(), "data folder : the path is empty");
}

TEST(DataFolderTest, AFolderThatCannotBeWrittenNamesThePathAndTheReason) {
    TempFolder temp;
    const auto locked = temp.File("locked");
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0555);

    const auto child = testing::RunWithoutWriteRights([&](int out) {
        testing::Tell(out, DataFolder::OpenAt(locked).Error());
        return 0;
    });

    // Checked in the parent, because an expectation that failed in the forked child would not be
    // counted here.
    EXPECT_EQ(child.output, "data folder " + locked.string() + ": cannot write: Permission denied");
}

}  // namespace
}  // namespace tuvelo
