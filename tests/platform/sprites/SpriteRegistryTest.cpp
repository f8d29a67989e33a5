/*
 * Checks reading a picture's size from PNG bytes and the registry that turns files below sprites/
 * into shared sprites. The fixture writes a small tree into a temporary folder and hands its root
 * to a registry; the files hold only headers, so no test there depends on pixel data. The content
 * test instead uses a default registry and the shipped pictures. Bad input shows as a null sprite
 * or an empty list plus a log line, so LogCapture is created before the calls it watches.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/content/ContentFile.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/PngBytes.h"
#include "platform/sprites/PngSize.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

using test::PngHeader;

TEST(PngSize, ReadsTheHeaderAndRefusesTheRest) {
    const std::string good = PngHeader(256, 128);
    Result<PngSize> read =
        ReadPngSize({reinterpret_cast<const std::uint8_t*>(good.data()), good.size()});
    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_EQ(read->width, 256);
    EXPECT_EQ(read->height, 128);

    std::string badChunk = good;
    // The signature takes 8 bytes and the chunk length 4, so index 12 is the first letter of IHDR.
    badChunk[12] = 'X';
    const std::string wide = PngHeader(20000, 1);
    const std::string empty = PngHeader(0, 5);
    struct Case {
        std::string bytes;
        const char* error;
    };
    // Cutting at 20 bytes keeps the signature, the chunk name and the width but loses the height,
    // so a valid start alone is not enough. The last two cases lie just outside either end of the
    // size range in one direction each: 20000 is above 16384 and 0 is below 1.
    for (const Case& c :
         {Case{"GIF89a", "not a PNG file"}, Case{good.substr(0, 20), "not a PNG file"},
          Case{badChunk, "no IHDR chunk first"},
          Case{wide, "expected 1 to 16384 pixels a side, found 20000x1"},
          Case{empty, "expected 1 to 16384 pixels a side, found 0x5"}}) {
        read = ReadPngSize({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
        EXPECT_FALSE(read.IsValid());
        EXPECT_EQ(read.Error(), c.error);
    }
}

class SpriteRegistryTest : public testing::Test {
protected:
    // Five files cover the cases: two pictures whose names differ in case, a text file, a picture
    // without a valid header and one in a subfolder.
    SpriteRegistryTest() {
        std::filesystem::create_directories(folder / "sprites/Tiles/Letters/extra");
        folder.Write("sprites/Tiles/Letters/b.png", PngHeader(256, 256));
        folder.Write("sprites/Tiles/Letters/A.PNG", PngHeader(64, 32));
        folder.Write("sprites/Tiles/Letters/notes.txt", "not a picture");
        folder.Write("sprites/Tiles/Letters/broken.png", "no header");
        folder.Write("sprites/Tiles/Letters/extra/c.png", PngHeader(10, 20));
    }

    TempFolder folder;
    // Declared after folder because members are built in order: the path must exist before the
    // registry receives it.
    SpriteRegistry registry{folder.Path()};
};

TEST_F(SpriteRegistryTest, FolderHoldsItsPicturesAndThoseBelowInPathOrder) {
    LogCapture log;
    const auto& sprites = registry.LoadAll("Tiles/Letters");
    // Only three of the five files become sprites. The single log line checked at the end belongs
    // to broken.png, so notes.txt is passed over silently.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "A");
    EXPECT_EQ(sprites[0]->width, 64);
    EXPECT_EQ(sprites[0]->height, 32);
    EXPECT_EQ(sprites[0]->texturePath, "sprites/Tiles/Letters/A.PNG");
    EXPECT_EQ(sprites[1]->name, "b");
    EXPECT_EQ(sprites[2]->name, "c");
    EXPECT_EQ(sprites[2]->texturePath, "sprites/Tiles/Letters/extra/c.png");
    EXPECT_EQ(
        log.Count("sprites/Tiles/Letters/broken.png: not a PNG file; the picture is left out"), 1u);

    // Compares addresses, not contents: a second call must return the same list, and the unchanged
    // log count shows that broken.png was not reported again.
    EXPECT_EQ(&registry.LoadAll("Tiles/Letters"), &sprites) << "read once and kept";
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SpriteRegistryTest, NamesAreComparedAfterLowering) {
    LogCapture log;  // the broken picture is reported
    // The file is A.PNG and the sprite keeps the name "A", yet "a" finds it; "B" finds b.png the
    // same way.
    EXPECT_EQ(registry.Find("Tiles/Letters", "a"), registry.LoadAll("Tiles/Letters")[0]);
    EXPECT_EQ(registry.Find("Tiles/Letters", "B"), registry.LoadAll("Tiles/Letters")[1]);
    EXPECT_EQ(registry.Find("Tiles/Letters", "z"), nullptr);
}

TEST_F(SpriteRegistryTest, FoldersOutsideSpritesAreRefused) {
    LogCapture log;
    // The first two paths are refused for where they point; the third is well formed but has no
    // folder, so it gets a different message.
    EXPECT_TRUE(registry.LoadAll("../..").empty());
    EXPECT_TRUE(registry.LoadAll("/etc").empty());
    EXPECT_TRUE(registry.LoadAll("Tiles/Animals").empty());
    EXPECT_TRUE(log.Contains("sprites: '../..' is not a folder below sprites/"));
    EXPECT_TRUE(log.Contains("sprites: '/etc' is not a folder below sprites/"));
    EXPECT_TRUE(log.Contains("sprites: no picture folder sprites/Tiles/Animals"));
}

TEST(SpriteRegistryContent, ShipsALetterTileForEveryLetter) {
    SpriteRegistry registry;
    const auto& letters = registry.LoadAll("Tiles/Letters");
    ASSERT_EQ(letters.size(), 26u);
    for (char c = 'a'; c <= 'z'; ++c) {
        // With exactly 26 sprites and a match for each of the 26 letters, there is no room for
        // extra pictures or duplicates.
        auto sprite = registry.Find("Tiles/Letters", std::string(1, c));
        ASSERT_NE(sprite, nullptr) << c;
        EXPECT_EQ(sprite->name, std::string(1, c));
        EXPECT_EQ(sprite->width, 256);
        EXPECT_EQ(sprite->height, 256);
        EXPECT_TRUE(std::filesystem::is_regular_file(DefaultContentDir() / sprite->texturePath));
    }
}

TEST_F(SpriteRegistryTest, OnePictureLoadsByItsResourcePathOnceAndKept) {
    LogCapture log;
    const auto b = registry.Load("Tiles/Letters/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(b->width, 256);
    EXPECT_EQ(b->texturePath, "sprites/Tiles/Letters/b.png");
    EXPECT_EQ(registry.Load("Tiles/Letters/b"), b);
    EXPECT_EQ(registry.Load("Tiles/Letters/extra/c")->height, 20);
    // Still empty because loading single pictures does not touch broken.png beside them.
    EXPECT_TRUE(log.Lines().empty());

    for (const char* bad :
         {"Tiles/Letters/z", "Tiles/Letters/broken", "../sprites/b", "/etc/b", ""}) {
        EXPECT_EQ(registry.Load(bad), nullptr) << bad;
    }
    // This is the second request for the same missing picture; the count below shows that the
    // failure is remembered too.
    EXPECT_EQ(registry.Load("Tiles/Letters/z"), nullptr);
    EXPECT_EQ(log.Count("sprites: no picture sprites/Tiles/Letters/z.png"), 1u) << "logged once";
    EXPECT_TRUE(log.Contains("sprites/Tiles/Letters/broken.png: not a PNG file"));
    EXPECT_TRUE(log.Contains("sprites: '../sprites/b' is not a picture below sprites/"));
    EXPECT_TRUE(log.Contains("sprites: '/etc/b' is not a picture below sprites/"));
}

}  // namespace
}  // namespace tuvelo
