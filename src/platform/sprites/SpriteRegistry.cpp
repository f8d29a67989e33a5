/*
 * Turns PNG files below the root's sprites folder into shared Sprite descriptions and caches them
 * by the path text asked for. LoadAll reads a whole folder tree, Find searches that list by name,
 * and Load fetches one file through a cache of its own. Both loading ways build sprites through
 * ReadSprite, which takes the size from the PNG header. A file reached through both caches
 * therefore yields two separate Sprite objects.
 */
#include "platform/sprites/SpriteRegistry.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/Log.h"
#include "platform/content/ContentFile.h"
#include "platform/sprites/PngSize.h"

namespace tuvelo {

namespace {

constexpr std::string_view kSpritesFolder = "sprites";

/// A resource folder stays below `sprites/`: relative, without "..".
bool IsSafeFolder(std::string_view folder) {
    const std::filesystem::path path(folder);
    // On Windows a path such as "C:tiles" is not absolute yet names a drive, and joining it would
    // replace the base folder.
    if (path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

bool IsPng(const std::filesystem::path& path) {
    return ToLowerAscii(path.extension().string()) == ".png";
}

/// The sprite of one PNG file below `root`; none (logged) when the file is no usable PNG.
std::shared_ptr<Sprite> ReadSprite(const std::filesystem::path& root,
                                   const std::filesystem::path& file, float pixelsPerUnit) {
    // Every file here was found below `root` by its path, so the lexical answer is the
    // right one, without the system calls that resolving links would cost per picture.
    const std::string relative = file.lexically_relative(root).generic_string();
    const Result<PngSize> size = ReadPngSizeFromFile(file);
    if (!size) {
        Log::Error(relative + ": " + size.Error() + "; the picture is left out");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = file.stem().string();
    sprite->width = size->width;
    sprite->height = size->height;
    // Copied at read time, so changing the registry's pixelsPerUnit later leaves sprites already
    // cached as they were.
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texturePath = relative;
    return sprite;
}

}  // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast matters because std::tolower is undefined for negative char values other than
        // EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

SpriteRegistry::SpriteRegistry(std::filesystem::path root) : _root(std::move(root)) {}

SpriteRegistry::SpriteRegistry() : SpriteRegistry(DefaultContentDir()) {}

const SpriteRegistry::SpriteList& SpriteRegistry::LoadAll(std::string_view folder) {
    if (auto found = _folders.find(folder); found != _folders.end()) {
        return found->second;
    }
    // The entry is made before the checks, so a failed folder is remembered as an empty list and
    // neither searched nor logged again. Map references survive later insertions, so the returned
    // list stays valid while other folders load.
    SpriteList& sprites = _folders[std::string(folder)];
    if (!IsSafeFolder(folder)) {
        Log::Error("sprites: '" + std::string(folder) + "' is not a folder below sprites/");
        return sprites;
    }
    const std::filesystem::path base = _root / kSpritesFolder;
    const std::filesystem::path directory = base / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        Log::Error("sprites: no picture folder " +
                   (std::filesystem::path(kSpritesFolder) / folder).string());
        return sprites;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsPng(it->path())) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no set order; sorting keeps the list stable and decides which of
    // several equal names Find returns.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        if (auto sprite = ReadSprite(_root, file, pixelsPerUnit))
            sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// The first call for a folder reads all its pictures; each call then walks the list, so with
// "b/A.png" and "c/a.png" the name "a" gives the former.
std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view folder, std::string_view name) {
    const std::string lowered = ToLowerAscii(name);
    for (const auto& sprite : LoadAll(folder)) {
        if (ToLowerAscii(sprite->name) == lowered) {
            return sprite;
        }
    }
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteRegistry::Load(std::string_view path) {
    if (auto found = _loaded.find(path); found != _loaded.end())
        return found->second;
    // Stores an empty pointer first, so each early return below leaves a remembered miss. The
    // reference lets the final assignment fill that same entry.
    std::shared_ptr<const Sprite>& sprite = _loaded[std::string(path)];
    if (path.empty() || !IsSafeFolder(path)) {
        Log::Error("sprites: '" + std::string(path) + "' is not a picture below sprites/");
        return sprite;
    }
    // The extension is appended, not replaced, so "puzzles/P1.big" becomes "puzzles/P1.big.png".
    const std::filesystem::path file =
        _root / kSpritesFolder / (std::filesystem::path(path).concat(".png"));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("sprites: no picture " +
                   (std::filesystem::path(kSpritesFolder) / path).concat(".png").string());
        return sprite;
    }
    sprite = ReadSprite(_root, file, pixelsPerUnit);
    return sprite;
}

}  // namespace tuvelo
