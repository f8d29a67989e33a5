/*
 * Checks the order in which the content folder is chosen: the flag, the environment, a share
 * folder beside the executable's bin folder, then the folder given as built. The test lays out one
 * install prefix with content and one without, then runs a table of cases against them.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentDir.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

TEST(ContentDirTest, TheFlagThenTheEnvironmentThenBesideTheExecutableThenTheSourceTree) {
    TempFolder folder;
    const std::filesystem::path prefix = folder / "prefix";
    const std::filesystem::path bare = folder / "bare";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/tuvelo/words");
    folder.Write("prefix/share/tuvelo/words/dictionary.json", "{}");
    // This folder exists but is empty, so existence alone must not be enough to choose it.
    std::filesystem::create_directories(bare / "share/tuvelo");

    const std::filesystem::path installed = prefix / "bin/tuvelo";
    const std::filesystem::path built = "/src/content";
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> flag;
        const char* environment;
        std::filesystem::path executable;
        std::filesystem::path expected;
    };
    // The first two rows also have a usable install, so they show which source wins. "/flag" and
    // "/env" are not created here, yet they are returned as given. An unset and an empty
    // environment variable both pass the choice on.
    const Case cases[] = {
        {"flag", "/flag", "/env", installed, "/flag"},
        {"environment", std::nullopt, "/env", installed, "/env"},
        {"installed", std::nullopt, nullptr, installed, prefix / "share/tuvelo"},
        {"empty environment", std::nullopt, "", installed, prefix / "share/tuvelo"},
        {"a share/tuvelo without content", std::nullopt, nullptr, bare / "bin/tuvelo", built},
        {"in the build tree", std::nullopt, nullptr, "/build/src/app/tuvelo", built},
        {"no executable known", std::nullopt, nullptr, "", built},
    };
    for (const Case& c : cases) {
        const std::filesystem::path chosen =
            ChooseContentDir(c.flag, c.environment, c.executable, built);
        // Both sides are normalised as text, so a result that still holds a step such as "bin/.."
        // equals the plain path.
        EXPECT_EQ(chosen.lexically_normal(), c.expected.lexically_normal()) << c.name;
    }
}

}  // namespace
}  // namespace tuvelo
