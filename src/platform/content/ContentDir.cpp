/*
 * Decides which folder the process takes its content from, and where files made by the build are
 * found. The stored flag is consulted when the default folder is first asked for; that choice is
 * then kept, so setting the flag later has no effect on it.
 */
#include "platform/content/ContentDir.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace tuvelo {
namespace {

/// What every installed content folder holds; a `share/tuvelo` without it is someone else's.
constexpr const char* kMarker = "words/dictionary.json";

std::optional<std::filesystem::path>& Flag() {
    static std::optional<std::filesystem::path> flag;
    return flag;
}

}  // namespace

std::filesystem::path RunningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::filesystem::path ChooseContentDir(const std::optional<std::filesystem::path>& flag,
                                       const char* environment,
                                       const std::filesystem::path& executable,
                                       const std::filesystem::path& built) {
    if (flag)
        return *flag;
    if (environment != nullptr && *environment != '\0')
        return environment;
    if (!executable.empty()) {
        // For example, /opt/game/bin/tuvelo leads to /opt/game/share/tuvelo.
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "tuvelo";
        // With an error code, a folder that is missing or cannot be examined counts as not
        // installed instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(installed / kMarker, error))
            return installed;
    }
    return built;
}

std::filesystem::path DefaultContentDir() {
    static std::once_flag once;
    static std::filesystem::path chosen;
    std::call_once(once, [] {
        chosen = ChooseContentDir(Flag(), std::getenv("TUVELO_CONTENT_DIR"), RunningExecutable(),
                                  TUVELO_CONTENT_DIR);
    });
    return chosen;
}

std::filesystem::path BuiltContentFile(const std::filesystem::path& relativePath,
                                       const std::filesystem::path& root) {
    std::error_code error;
    // Compares what the paths refer to on disk, so another spelling or a symlink to the source
    // folder still matches. If the comparison fails, the file is looked for below `root`.
    if (std::filesystem::equivalent(root, TUVELO_CONTENT_DIR, error))
        return std::filesystem::path(TUVELO_BUILT_CONTENT_DIR) / relativePath;
    return root / relativePath;
}

void SetContentDirFlag(std::filesystem::path dir) {
    Flag() = std::move(dir);
}

}  // namespace tuvelo
