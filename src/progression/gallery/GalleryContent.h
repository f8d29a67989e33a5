#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Result.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// One piece as the cutting tool wrote it, in picture pixels from the picture's middle, y up.
struct GalleryPieceContent {
    /// Resource path of the mask ("puzzles/meadow/0").
    std::string mask;
    Vector2 maskCenter;
    Vector2 cellCenter;
    Vector2 cellSize;
};

struct GalleryPictureContent {
    /// Also the settings keys of its lists: the ID and the ID + "-unplaced".
    std::string id;
    std::string title;
    std::vector<GalleryPieceContent> pieces;
};

/// The gallery of content/gallery.json (where it stands and how it moves) with the pictures of
/// content/gallery-pictures.json (written by tools/make-gallery-pictures).
struct GalleryContent {
    static constexpr std::size_t kMaxPictures = 256;
    static constexpr std::size_t kMaxPieces = 100;

    /// The controller's world pose while the gallery is shown, and where it rests otherwise.
    Vector3 secondPosition;
    Vector3 firstPosition;
    Vector3 rotation;
    float duration = 1;
    float waitDuration = 1.5f;
    /// The off-view spots, in the controller's space; at least two.
    std::vector<Vector3> destinations;
    /// World units of a picture's side.
    float pictureSize = 4;
    float moveDuration = 0.35f;
    float browseDistance = 1.2f;
    Color backdrop;
    /// Picture pixels a side.
    int pixels = 800;
    std::vector<GalleryPictureContent> pictures;
};

/// Reads and checks both files; the first error names the file and the pointer.
/// Picture IDs become settings keys and resource paths, so an ID with a path separator or
/// "..", or whose keys meet another picture's or one of `reservedKeys` (the saved note IDs),
/// is refused.
Result<GalleryContent> LoadGalleryContent(const std::vector<std::string>& reservedKeys,
                                          const std::filesystem::path& root = DefaultContentDir());

/// The same from documents already read (for tests and tools).
Result<GalleryContent> ReadGalleryContent(const ContentFile& layout, const ContentFile& pictures,
                                          const std::vector<std::string>& reservedKeys);

}  // namespace tuvelo
