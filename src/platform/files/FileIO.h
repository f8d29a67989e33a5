#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace tuvelo {

/// Replaces `path` with `bytes` so that a crash or a failure leaves either the old file or the
/// new one, never half of one: a temporary file in the same folder is written, flushed to the
/// disk and renamed over the target, then the folder is flushed. On failure the temporary file
/// is removed, the old file is untouched and the status names the path and the system's reason.
Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Removes the temporary files that `WriteFileAtomically(path, ...)` leaves beside `path` when the
/// process is killed mid-write (".<name>.tmp-XXXXXX"); answers the names removed. Call it before
/// the first write of a run.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& path);

/// Reads a whole regular file; one larger than `maxBytes` is refused before it is read.
Result<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);
/// As `ReadFile`, but a file that does not exist gives none instead of an error (a "new" file).
Result<std::optional<std::vector<std::uint8_t>>> ReadFileIfPresent(
    const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace tuvelo
