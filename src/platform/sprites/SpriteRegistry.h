#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace tuvelo {

/// The pictures of the content folder's `sprites/`, by resource folder ("Tiles/Letters"). A
/// folder's pictures are its PNG files and those of its subfolders, named after the file without
/// its extension, in path order; their pixel size comes from the PNG header. Folders are read on
/// first use and kept; the sprites are shared with every renderer that shows them.
class SpriteRegistry {
public:
    using SpriteList = std::vector<std::shared_ptr<const Sprite>>;

    /// `root` holds the `sprites` folder (the content folder by default).
    explicit SpriteRegistry(std::filesystem::path root);
    SpriteRegistry();

    /// Every picture of the folder; an empty list (logged once) for a folder that is not there.
    /// A file that is not a usable PNG is left out, with one log line naming it.
    const SpriteList& LoadAll(std::string_view folder);
    /// The first picture of the folder whose lower-cased name equals `name` lower-cased, or none.
    std::shared_ptr<const Sprite> Find(std::string_view folder, std::string_view name);
    /// The one picture at a resource path below `sprites/`, given without its extension
    /// ("puzzles/P1" is sprites/puzzles/P1.png). None, logged once, when it is missing, not a
    /// usable PNG, or outside `sprites/`. Loaded on first use and kept.
    std::shared_ptr<const Sprite> Load(std::string_view path);

    float pixelsPerUnit = 100.0f;

private:
    std::filesystem::path _root;
    std::map<std::string, SpriteList, std::less<>> _folders;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _loaded;
};

/// `text` in lower case (ASCII letters only; other bytes are kept).
std::string ToLowerAscii(std::string_view text);

}  // namespace tuvelo
