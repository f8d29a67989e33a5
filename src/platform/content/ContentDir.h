#pragma once

#include <filesystem>
#include <optional>

namespace tuvelo {

/// Where the game's content is, in this order: `flag` (the `--content DIR` flag) when given;
/// else `environment` ($TUVELO_CONTENT_DIR) when set and not empty; else `share/tuvelo` beside
/// the `bin/` folder of `executable` when it holds content (an installed game, wherever its
/// prefix); else `built`, the source tree's `content/` the build was made from.
std::filesystem::path ChooseContentDir(const std::optional<std::filesystem::path>& flag,
                                       const char* environment,
                                       const std::filesystem::path& executable,
                                       const std::filesystem::path& built);

/// The content folder of this process: the choice above, made once, from the running executable.
std::filesystem::path DefaultContentDir();

/// Where the build put a file it makes from the content, by its path inside the content folder:
/// inside `root` for an installed or given folder; for the source tree's own content, which the
/// build does not write into, in the build's folder of such files (TUVELO_BUILT_CONTENT_DIR).
std::filesystem::path BuiltContentFile(const std::filesystem::path& relativePath,
                                       const std::filesystem::path& root);

/// The running program's file (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningExecutable();

/// The `--content DIR` flag; call it before anything loads content.
void SetContentDirFlag(std::filesystem::path dir);

}  // namespace tuvelo
