/*
 * Reads small JSON texts with ReadGalleryContent and loads the shipped gallery with
 * LoadGalleryContent. A layout text and a picture text go in as a pair, so a test can break one of
 * them while the other stays valid and the cause of a refusal is certain. Refusals are checked by
 * error text, which opens with the file name and the JSON path of the bad value. The shipped
 * content is also checked against its art, by loading the sprites it names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/content/ContentFile.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/gallery/GalleryContent.h"

namespace tuvelo {
namespace {

// A layout the reader accepts. Tests that need a bad one edit a copy of this text.
const char* kLayout = R"({"secondPosition": [0, 3, 2], "firstPosition": [100, 100, 100],
    "rotation": [85, 0, 0], "duration": 1, "waitDuration": 1.2,
    "destinations": [[-9, 0, 0], [9, 0, 0]], "pictureSize": 4, "moveDuration": 0.35,
    "browseDistance": 1.2, "backdrop": "#16213a"})";

// The ID is pasted into the JSON as it is, so a caller must already have escaped it for JSON.
std::string Pictures(const std::string& id) {
    return R"({"pixels": 800, "pictures": [{"id": ")" + id +
           R"(", "title": "T", "pieces": [{"mask": "puzzles/a/0", "maskCenter": [0, 0],
           "cellCenter": [0, 0], "cellSize": [400, 400]}]}]})";
}

Result<GalleryContent> Read(const std::string& layout, const std::string& pictures,
                            const std::vector<std::string>& notes = {"level", "coins"}) {
    return ReadGalleryContent(ContentFile::Parse("gallery.json", layout),
                              ContentFile::Parse("gallery-pictures.json", pictures), notes);
}

TEST(GalleryContentTest, IdsThatWouldLeaveTheirKeyOrFolderAreRefused) {
    // Shows that the fixed parts of both texts are valid, so that a refusal below can only come
    // from the ID.
    ASSERT_TRUE(Read(kLayout, Pictures("meadow")));
    struct Case {
        std::string id;
        bool refused;
    };
    // The C++ literal with four backslashes gives JSON text with two, which parses to an ID with
    // one. "coins" is refused because a note has that name; "level-unplaced" only begins with a
    // note's name and is accepted.
    for (const Case& c : {Case{"a/b", true}, Case{"..", true}, Case{"a\\\\b", true},
                          Case{"coins", true}, Case{"level-unplaced", false}}) {
        const Result<GalleryContent> read = Read(kLayout, Pictures(c.id));
        EXPECT_EQ(read.IsValid(), !c.refused) << c.id;
        if (c.refused) {
            EXPECT_TRUE(
                read.Error().starts_with("gallery-pictures.json: /pictures/0/id: expected an ID"))
                << read.Error();
        }
    }
}

TEST(GalleryContentTest, TwoPicturesMayNotShareASettingsKey) {
    // Picture "a" needs the keys "a" and "a-unplaced", and the second is already the own key of
    // the picture before it. The error therefore names index 1, where the clash is found.
    const std::string two = R"({"pixels": 800, "pictures": [
        {"id": "a-unplaced", "title": "", "pieces": [{"mask": "m", "maskCenter": [0, 0],
         "cellCenter": [0, 0], "cellSize": [9, 9]}]},
        {"id": "a", "title": "", "pieces": [{"mask": "m", "maskCenter": [0, 0],
         "cellCenter": [0, 0], "cellSize": [9, 9]}]}]})";
    EXPECT_EQ(Read(kLayout, two).Error(),
              "gallery-pictures.json: /pictures/1/id: expected an ID whose settings key "
              "\"a-unplaced\" no note and no other picture uses");
}

TEST(GalleryContentTest, FewerThanTwoDestinationsAreRefused) {
    std::string one = kLayout;
    // 23 is the length of the searched text, so the whole array is swapped for one with a single
    // destination.
    one.replace(one.find("[[-9, 0, 0], [9, 0, 0]]"), 23, "[[-9, 0, 0]]");
    EXPECT_TRUE(
        Read(one, Pictures("meadow")).Error().starts_with("gallery.json: /destinations: expected"));
}

TEST(GalleryContentTest, TheShippedGalleryHasEightOrMorePicturesOfNineToTwentyFivePieces) {
    const auto content = LoadGalleryContent({"level", "coins", "hearts", "stars"});
    ASSERT_TRUE(content) << content.Error();
    EXPECT_GE(content->pictures.size(), 8u);
    SpriteRegistry sprites;
    // Must exist before the first load, so that the last check sees what any sprite load logged.
    LogCapture log;
    for (const GalleryPictureContent& picture : content->pictures) {
        EXPECT_GE(picture.pieces.size(), 9u) << picture.id;
        EXPECT_LE(picture.pieces.size(), 25u) << picture.id;
        EXPECT_FALSE(picture.title.empty()) << picture.id;
        for (const char* suffix : {"", "_Puzzel", "_Frame"})
            EXPECT_NE(sprites.Load("puzzles/" + picture.id + suffix), nullptr) << picture.id;
        for (const GalleryPieceContent& piece : picture.pieces)
            EXPECT_NE(sprites.Load(piece.mask), nullptr) << piece.mask;
    }
    EXPECT_NE(sprites.Load("Gallery/Backdrop"), nullptr);
    // front() is evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace tuvelo
