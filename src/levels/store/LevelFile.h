#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "levels/store/LevelDetails.h"
#include "platform/Result.h"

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

/// Reads and checks a level file's text; `name` is what messages call it. Every link must name
/// a numbered level, and special IDs must be unique. Refused with the file and key path
/// ("<name>: /levels/2/components/0/scale: ...").
Result<LevelFile> ParseLevelFile(std::string name, std::string_view text);
/// Reads a level file from disk (at most 16 MiB).
Result<LevelFile> ReadLevelFile(const std::filesystem::path& path);
/// The file's JSON text, in the form `ParseLevelFile` reads back to an equal file.
std::string FormatLevelFile(const LevelFile& file);
/// Writes it atomically.
Status WriteLevelFile(const std::filesystem::path& path, const LevelFile& file);

}  // namespace tuvelo
