/*
 * Loads and parses JSON content files and checks that each failure is reported as the file's name
 * followed by the reason. Load takes a path relative to a root folder and refuses any that leaves
 * it, while Parse works on text alone. A valid file hands out a JsonReader, which puts the same
 * name in front of its own errors. A failed one keeps a null document.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentFile.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo {
namespace {

class ContentFileTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(_folder / "levels"); }
    void Write(const std::string& relativePath, std::string_view text) {
        _folder.Write(relativePath, text);
    }

    TempFolder _folder;
    // Set from _folder, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const std::filesystem::path& _root = _folder.Path();
};

TEST_F(ContentFileTest, LoadsAFileBelowTheRoot) {
    Write("levels/levels.json", R"({"levels": [{"name": "Zoo"}]})");
    ContentFile file = ContentFile::Load("levels/levels.json", _root);
    ASSERT_TRUE(file.IsValid()) << file.Error();
    EXPECT_EQ(file.Name(), "levels/levels.json");
    JsonReader reader = file.Reader();
    EXPECT_EQ(reader.Member("levels").Index(0).Member("name").String(), "Zoo");
    // The value is dropped, as the read is made only for its error. The path names the object that
    // lacks the member, not the member.
    reader.Member("levels").Index(0).Member("time").Int();
    EXPECT_EQ(reader.Error(), "levels/levels.json: /levels/0: expected a member \"time\"");
}

TEST_F(ContentFileTest, RefusesFilesItCannotUse) {
    Write("levels/broken.json", "{\n  \"levels\": [1, 2,]\n}");
    Write("levels/empty.json", "");
    // Correct JSON grammar, but too large for a double, so it fails without a line and column.
    Write("levels/overflow.json", "[1e999]");
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"levels/missing.json", "levels/missing.json: cannot be read (No such file or directory)"},
        {"levels", "levels: cannot be read (not a file)"},
        {"../outside.json", "../outside.json: expected a path inside the content folder"},
        {"levels/../../outside.json",
         "levels/../../outside.json: expected a path inside the content folder"},
        {"/etc/passwd", "/etc/passwd: expected a path inside the content folder"},
        {"", ": expected a path inside the content folder"},
        {"levels/broken.json",
         "levels/broken.json: line 2, column 19: syntax error while parsing value - unexpected "
         "']'; expected '[', '{', or a literal"},
        {"levels/empty.json",
         "levels/empty.json: line 1, column 1: syntax error while parsing value - unexpected end "
         "of input; expected '[', '{', or a literal"},
        {"levels/overflow.json", "levels/overflow.json: number overflow parsing '1e999'"},
    };
    // Paths outside the root get their own message, not "cannot be read", even where no such file
    // was written. "levels/../../outside.json" starts inside and still climbs out. An empty path
    // gives an empty name, so its message begins with the colon.
    for (const Case& c : cases) {
        ContentFile file = ContentFile::Load(c.path, _root);
        EXPECT_FALSE(file.IsValid()) << c.path;
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_TRUE(file.Document().is_null());
    }
}

TEST(ContentFileParseTest, RefusesDeepNestingWithItsPosition) {
    std::string deep = "{\"a\":\n" + std::string(ContentFile::kMaxDepth, '[');
    ContentFile file = ContentFile::Parse("deep.json", deep);
    EXPECT_EQ(file.Error(), "deep.json: line 2, column 64: nested deeper than 64 levels");

    // Brackets inside strings do not count, and the full allowed depth parses.
    std::string fine = std::string(ContentFile::kMaxDepth - 1, '[') + "\"[[[[\\\"[[\"" +
                       std::string(ContentFile::kMaxDepth - 1, ']');
    // The string holds an escaped quote. A count that took it for the end of the string would add
    // the two brackets after it to the 63 real ones and refuse the text at 65.
    EXPECT_TRUE(ContentFile::Parse("fine.json", fine).IsValid());
}

TEST(ContentFileParseTest, ShippedContentFolderIsTheDefault) {
    EXPECT_EQ(DefaultContentDir(), std::filesystem::path(TUVELO_CONTENT_DIR));
}

}  // namespace
}  // namespace tuvelo
