/*
 * Tests replacing a file in one step and reading one back under a size limit, against the real
 * file system. The failures are real as well: a process file size limit, a read-only folder, a
 * folder in the file's place and a missing parent. After a failed write the tests look at the
 * returned text and, where there was something to lose, at the old content and the folder's
 * entries, since a leftover temporary file would show up there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/FileIO.h"
#include "platform/files/FileTestSupport.h"

namespace tuvelo {
namespace {

using testing::FileSizeLimit;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(WriteFileAtomicallyTest, CreatesOrWhollyReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto path = folder.File("game.data");

    ASSERT_TRUE(WriteFileAtomically(path, Bytes("a long first version")).IsValid());
    EXPECT_EQ(ReadBytes(path), "a long first version");

    // Shorter than the first version, so an overwrite in place without truncation would leave a
    // visible tail.
    ASSERT_TRUE(WriteFileAtomically(path, Bytes("short")).IsValid());
    EXPECT_EQ(ReadBytes(path), "short");

    // No bytes is valid content: the file is emptied, not removed or left as it was.
    ASSERT_TRUE(WriteFileAtomically(path, {}).IsValid());
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
}

TEST(WriteFileAtomicallyTest, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
    TempFolder folder;
    const auto path = folder.File("game.data");
    WriteBytes(path, "old");

    Status status;
    {
        // The limit holds for the whole process, so the inner scope lifts it before the checks
        // below run. The text is 27 bytes long; even if the first 4 are accepted, the rest must
        // end in an error.
        FileSizeLimit limit(4);
        status = WriteFileAtomically(path, Bytes("much longer than four bytes"));
    }

    EXPECT_FALSE(status.IsValid());
    EXPECT_EQ(status.Error(), path.string() + ": cannot write: File too large");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
}

TEST(WriteFileAtomicallyTest, AReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder.File("game.data");
    WriteBytes(path, "old");
    ::chmod(folder.Path().c_str(), 0555);

    const auto child = testing::RunWithoutWriteRights([&](int out) {
        const Status status = WriteFileAtomically(path, Bytes("new"));
        testing::Tell(out, status.Error());
        // Exit code 0 stands for the expected failure to write, so a write that succeeds shows up
        // as 1.
        return status.IsValid() ? 1 : 0;
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output,
              path.string() + ": cannot create a temporary file beside it: Permission denied");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
}

TEST(WriteFileAtomicallyTest, AFailedRenameRemovesTheTemporaryFile) {
    TempFolder folder;
    // A folder with something in it cannot be replaced by a file.
    const auto path = folder.File("game.data");
    std::filesystem::create_directory(path);
    // The content shows afterwards that the folder was neither emptied nor replaced when the
    // rename failed.
    WriteBytes(path / "inside", "kept");

    const Status status = WriteFileAtomically(path, Bytes("new"));

    EXPECT_EQ(status.Error(), path.string() + ": cannot replace: Is a directory");
    EXPECT_EQ(ReadBytes(path / "inside"), "kept");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.data"});
}

TEST(WriteFileAtomicallyTest, AMissingFolderIsAnErrorNotACrash) {
    TempFolder folder;
    // "gone" is never created, so the write already fails at making its temporary file; the parent
    // is not created on demand.
    const auto path = folder.File("gone") / "game.data";

    const Status status = WriteFileAtomically(path, Bytes("new"));

    EXPECT_EQ(
        status.Error(),
        path.string() + ": cannot create a temporary file beside it: No such file or directory");
}

TEST(ReadFileTest, ReadsAWholeFileUpToTheLimit) {
    TempFolder folder;
    const auto path = folder.File("data");
    std::string content(70000, 'x');  // more than one read
    // A different last byte reveals a read that stops early or repeats a block of equal bytes.
    content[69999] = 'y';
    WriteBytes(path, content);

    // The limit equals the size, which must still be accepted: the limit is inclusive.
    const Result<std::vector<std::uint8_t>> read = ReadFile(path, content.size());

    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_EQ(std::string(read->begin(), read->end()), content);
}

TEST(ReadFileTest, RefusesWhatItCannotOrShouldNotRead) {
    TempFolder folder;
    WriteBytes(folder.File("big"), "12345");
    std::filesystem::create_directory(folder.File("dir"));
    struct Case {
        std::string name;
        std::string error;
        // True where ReadFileIfPresent turns the error into a valid but empty optional. Only the
        // absent file gets that; a file that is too big or not regular stays an error.
        bool missing;
    };
    const Case cases[] = {
        {"big", ": is 5 bytes, more than the limit of 4", false},
        {"dir", ": is not a regular file", false},
        {"none", ": cannot open: No such file or directory", true},
    };
    for (const auto& c : cases) {
        const auto path = folder.File(c.name);
        const Result<std::vector<std::uint8_t>> read = ReadFile(path, 4);
        EXPECT_EQ(read.Error(), path.string() + c.error) << c.name;
        const Result<std::optional<std::vector<std::uint8_t>>> present = ReadFileIfPresent(path, 4);
        EXPECT_EQ(present.IsValid(), c.missing) << c.name;
        // The && keeps the optional from being looked at when the result holds an error.
        EXPECT_EQ(present.IsValid() && !*present, c.missing) << c.name;
    }
}

}  // namespace
}  // namespace tuvelo
