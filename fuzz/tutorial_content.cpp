// Feeds arbitrary bytes to the reader of tutorial.json and checks what it lets through: every
// error names the file, and an accepted tutorial has everything the script and its builder
// reach for (four lists, five pictures, the overlay's named widgets, lower-case tile IDs).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "match/tutorial/TutorialContent.h"
#include "platform/sprites/SpriteRegistry.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tuvelo::SpriteRegistry sprites;  // the shipped pictures, read once
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tuvelo::Result<tuvelo::TutorialContent> load =
        tuvelo::ReadTutorialContent(tuvelo::ContentFile::Parse("tutorial.json", text), sprites);
    if (!load) {
        Check(load.Error().starts_with("tutorial.json"));
        return 0;
    }
    using tuvelo::TutorialContent;
    const TutorialContent& c = *load;
    Check(c.tileLists.size() == 4);
    for (std::size_t i = 0; i < c.tileLists.size(); ++i) {
        const auto& list = c.tileLists[i];
        Check(list.tiles.size() <= 14 && (i == 1 || !list.tiles.empty()));
        Check(tuvelo::HasWidget(c.layout.root, list.panelPlace));
        for (const auto& tile : list.tiles)
            Check(!tile.id.empty() && tile.id == tuvelo::ToLowerAscii(tile.id));
    }
    Check(c.messages.size() == 5);
    for (const auto& message : c.messages)
        Check(message != nullptr);
    for (const char* path : {TutorialContent::kPanel, TutorialContent::kHand,
                             TutorialContent::kSubmitGroup, TutorialContent::kSubmitButton,
                             TutorialContent::kSubmitLabel, TutorialContent::kSubmitPlace}) {
        Check(tuvelo::HasWidget(c.layout.root, path));
    }
    Check(c.layout.root.canvas.has_value() && c.help.layout.root.canvas.has_value());
    Check(c.help.duration > 0);
    return 0;
}
