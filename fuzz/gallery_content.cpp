// Feeds arbitrary bytes to the gallery's readers: as gallery-pictures.json (beside the shipped
// gallery.json) and as a stored piece list. Every error names its file; an accepted gallery
// has at least two off-view spots and only plain IDs of distinct keys; a piece list never
// holds an index twice or one out of range, whatever the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/content/ContentFile.h"
#include "progression/gallery/GalleryContent.h"
#include "progression/gallery/PieceList.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckPieceList(std::string_view text) {
    for (int pieces : {0, 1, 9, 25}) {
        const tuvelo::PieceList::Read read = tuvelo::PieceList::Parse(text, pieces);
        Check(static_cast<int>(read.indices.size()) <= pieces);
        std::set<int> seen;
        for (int index : read.indices) {
            Check(index >= 0 && index < pieces);
            Check(seen.insert(index).second);
        }
        Check(read.damaged || tuvelo::PieceList::Write(read.indices) == text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tuvelo::ContentFile layout = tuvelo::ContentFile::Load("gallery.json");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPieceList(text);
    const tuvelo::Result<tuvelo::GalleryContent> read = tuvelo::ReadGalleryContent(
        layout, tuvelo::ContentFile::Parse("gallery-pictures.json", text), {"level", "coins"});
    if (!read) {
        Check(read.Error().starts_with("gallery-pictures.json"));
        return 0;
    }
    Check(read->destinations.size() >= 2);
    std::set<std::string> keys{"level", "coins"};
    for (const tuvelo::GalleryPictureContent& picture : read->pictures) {
        Check(!picture.id.empty() && picture.id.find('/') == std::string::npos &&
              picture.id.find("..") == std::string::npos);
        Check(keys.insert(picture.id).second && keys.insert(picture.id + "-unplaced").second);
        Check(!picture.pieces.empty() &&
              picture.pieces.size() <= tuvelo::GalleryContent::kMaxPieces);
    }
    return 0;
}
