/*
 * Turns the layout document and the pictures document into one GalleryContent, or into a Failure
 * with the error met. Reading is strict: unknown members are refused and numbers must lie within
 * fixed ranges, so a wrong value stops the load instead of reaching the scene. The layout is read
 * and checked first, then the pictures, whose IDs are tested against one shared set of settings
 * keys. Errors collect in the reader of the whole document, which is why nested readers may fail
 * and only the outer one is asked at the end.
 */
#include "progression/gallery/GalleryContent.h"

#include <set>

#include "progression/gallery/Puzzle.h"

namespace tuvelo {
namespace {

// The lower bound used with this is two, since the swipe takes its direction from the first two
// spots.
constexpr std::size_t kMaxDestinations = 8;

Vector2 ReadVector2(const JsonReader& reader, float low, float high) {
    reader.Array(2, 2);
    return {reader.Index(0).Float(low, high), reader.Index(1).Float(low, high)};
}

void ReadLayout(const JsonReader& r, GalleryContent& g) {
    r.OnlyMembers({"secondPosition", "firstPosition", "rotation", "duration", "waitDuration",
                   "destinations", "pictureSize", "moveDuration", "browseDistance", "backdrop"});
    g.secondPosition = r.Member("secondPosition").Vector3();
    g.firstPosition = r.Member("firstPosition").Vector3();
    g.rotation = r.Member("rotation").Vector3();
    g.duration = r.Member("duration").Float(0, 60);
    g.waitDuration = r.Member("waitDuration").Float(0, 60);
    const JsonReader spots = r.Member("destinations");
    const std::size_t count = spots.Array(2, kMaxDestinations);
    for (std::size_t i = 0; i < count; ++i)
        g.destinations.push_back(spots.Index(i).Vector3());
    g.pictureSize = r.Member("pictureSize").Float(0.01f, 1000);
    g.moveDuration = r.Member("moveDuration").Float(0, 60);
    g.browseDistance = r.Member("browseDistance").Float(0, 1000);
    g.backdrop = r.Member("backdrop").Color();
}

/// An ID that stays one settings key and one file name: no path separator, no "..".
bool IsPlainId(const std::string& id) {
    return id.find_first_of("/\\") == std::string::npos && id.find("..") == std::string::npos;
}

// Coordinates count from the picture's middle, so half a side bounds them: with 800 pixels, half
// is 400, the centres lie in -400 to 400 and a cell measures 1 to 800 each way.
GalleryPieceContent ReadPiece(const JsonReader& r, float half) {
    r.OnlyMembers({"mask", "maskCenter", "cellCenter", "cellSize"});
    GalleryPieceContent p;
    p.mask = r.Member("mask").NonEmptyString();
    p.maskCenter = ReadVector2(r.Member("maskCenter"), -half, half);
    p.cellCenter = ReadVector2(r.Member("cellCenter"), -half, half);
    p.cellSize = ReadVector2(r.Member("cellSize"), 1, 2 * half);
    return p;
}

void ReadPictures(const JsonReader& r, GalleryContent& g, std::set<std::string>& keys) {
    r.OnlyMembers({"pixels", "pictures"});
    // Must be read before the pieces, whose ranges derive from it.
    g.pixels = r.Member("pixels").Int(1, 16384);
    const float half = static_cast<float>(g.pixels) / 2;
    const JsonReader list = r.Member("pictures");
    const std::size_t count = list.Array(GalleryContent::kMaxPictures);
    // The first error ends the loop, so later pictures cannot add keys or errors of their own.
    for (std::size_t i = 0; i < count && r.IsValid(); ++i) {
        const JsonReader p = list.Index(i);
        p.OnlyMembers({"id", "title", "pieces"});
        GalleryPictureContent picture;
        picture.id = p.Member("id").NonEmptyString();
        picture.title = p.Member("title").String();
        if (r.IsValid() && !IsPlainId(picture.id))
            p.Member("id").Fail("expected an ID without '/', '\\' or \"..\"");
        // Each picture claims both of its keys. After a picture "meadow", another called "meadow"
        // fails on its first key, and so does one called "meadow-unplaced", because its placed
        // list would share a key with the first picture's waiting list.
        for (const std::string& key : {picture.id, picture.id + Puzzle::kUnplacedSuffix}) {
            if (r.IsValid() && !keys.insert(key).second) {
                p.Member("id").Fail("expected an ID whose settings key \"" + key +
                                    "\" no note and no other picture uses");
            }
        }
        const JsonReader pieces = p.Member("pieces");
        const std::size_t pieceCount = pieces.Array(1, GalleryContent::kMaxPieces);
        for (std::size_t k = 0; k < pieceCount; ++k)
            picture.pieces.push_back(ReadPiece(pieces.Index(k), half));
        g.pictures.push_back(std::move(picture));
    }
}

}  // namespace

Result<GalleryContent> ReadGalleryContent(const ContentFile& layoutFile,
                                          const ContentFile& picturesFile,
                                          const std::vector<std::string>& reservedKeys) {
    // Both documents must have loaded before either is read; if both are broken, the layout's
    // error is the one returned.
    for (const ContentFile* file : {&layoutFile, &picturesFile}) {
        if (!file->IsValid())
            return Failure{file->Error()};
    }
    GalleryContent g;
    const JsonReader layout = layoutFile.Reader();
    ReadLayout(layout, g);
    if (!layout.IsValid())
        return Failure{layout.Error()};
    // Starting the set with the reserved keys makes a clash with a note fail in the same test as a
    // clash between pictures.
    std::set<std::string> keys(reservedKeys.begin(), reservedKeys.end());
    const JsonReader pictures = picturesFile.Reader();
    ReadPictures(pictures, g, keys);
    if (!pictures.IsValid())
        return Failure{pictures.Error()};
    return g;
}

Result<GalleryContent> LoadGalleryContent(const std::vector<std::string>& reservedKeys,
                                          const std::filesystem::path& root) {
    return ReadGalleryContent(ContentFile::Load("gallery.json", root),
                              ContentFile::Load("gallery-pictures.json", root), reservedKeys);
}

}  // namespace tuvelo
