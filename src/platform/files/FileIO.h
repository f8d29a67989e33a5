#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tuvelo {

/// Success, or one line naming the path and the reason ("/x/game.data: cannot write: ...").
struct FileStatus {
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// The bytes of a file, or why there are none.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;
    /// The file does not exist (the error says so too); callers often treat this as "new".
    bool missing = false;

    bool Ok() const { return error.empty(); }
};

/// Replaces `path` with `bytes` so that a crash or a failure leaves either the old file or the
/// new one, never half of one: a temporary file in the same folder is written, flushed to the
/// disk and renamed over the target, then the folder is flushed. On failure the temporary file
/// is removed, the old file is untouched and the status names the path and the system's reason.
FileStatus WriteFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes);

/// Reads a whole regular file; one larger than `maxBytes` is refused before it is read.
FileBytes ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace tuvelo
