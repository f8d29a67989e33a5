#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tuvelo {

/// The folder where progress is kept (the save file, the settings store, analytics).
class DataFolder {
public:
    /// Where progress goes: `dataDir` (the `--data-dir` flag) when given, else
    /// `$XDG_DATA_HOME/tuvelo`, else `$HOME/.local/share/tuvelo`. A relative XDG_DATA_HOME is
    /// ignored, as the XDG base-directory rules say. None when nothing names a place.
    static std::optional<std::filesystem::path> ChoosePath(
        const std::optional<std::filesystem::path>& dataDir, const char* xdgDataHome,
        const char* home);

    /// Chooses the folder from the flag and the environment, creates it when missing and checks
    /// that it is a folder this process can write to; a refusal names the path and the reason.
    static Result<DataFolder> Open(const std::optional<std::filesystem::path>& dataDir);
    /// The same for a path already chosen.
    static Result<DataFolder> OpenAt(const std::filesystem::path& path);

    /// Absolute path of the folder.
    const std::filesystem::path& Path() const { return _path; }
    /// A file inside the folder, such as "game.data".
    std::filesystem::path File(std::string_view name) const { return _path / name; }

private:
    explicit DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

    std::filesystem::path _path;
};

}  // namespace tuvelo
