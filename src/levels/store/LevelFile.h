#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "levels/store/LevelDetails.h"

namespace tuvelo {

/// What the level store keeps in one level file: the numbered levels, the special levels and
/// the link list, as JSON (the format is in `content/levels-designer/README.md`).
struct LevelFile {
    LevelsList levels{"levels"};
    LevelIDList specialLevels{"special levels"};
    /// Its `levelsList` points at `levels`; fix it again after copying a file (`Link`).
    LevelLinkList links{"links"};

    LevelFile() { Link(); }
    LevelFile(const LevelFile& other);
    LevelFile& operator=(const LevelFile& other);
    void Link() { links.levelsList = &levels; }
};

/// The file's content, or why it was refused ("<name>: /levels/2/components/0/scale: ...").
struct LevelFileLoad {
    std::optional<LevelFile> file;
    std::string error;
};

/// Reads and checks a level file's text; `name` is what messages call it. Every link must name
/// a numbered level, and special IDs must be unique.
LevelFileLoad ParseLevelFile(std::string name, std::string_view text);
/// Reads a level file from disk (at most 16 MiB).
LevelFileLoad ReadLevelFile(const std::filesystem::path& path);
/// The file's JSON text, in the form `ParseLevelFile` reads back to an equal file.
std::string FormatLevelFile(const LevelFile& file);
/// Writes it atomically; "" or why not.
std::string WriteLevelFile(const std::filesystem::path& path, const LevelFile& file);

}  // namespace tuvelo
