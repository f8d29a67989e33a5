/*
 * Writes files by filling a temporary sibling and renaming it over the target, and reads them
 * whole under a size limit. WriteFileAtomically goes through create, write, flush, close, rename
 * and folder flush in that order, and each failure before the rename leaves the target alone.
 * RemoveStaleTemporaries finds leftovers by the name pattern used there, so the two must change
 * together. ReadFile is ReadFileIfPresent with absence turned into an error.
 */
#include "platform/files/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace tuvelo {
namespace {

std::string Reason(int err) {
    return std::generic_category().message(err);
}

// Gives a line such as "/a/game.data: cannot open: Permission denied". The error number comes in
// as a value, so nothing done here can overwrite it.
std::string Describe(const std::filesystem::path& path, std::string_view what, int err) {
    std::string line = path.string();
    line += ": ";
    line += what;
    line += ": ";
    line += Reason(err);
    return line;
}

/// write(2) may write less than asked or be interrupted; this keeps going until all is out.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most 1 MiB goes into one call: 2.5 MiB leaves as 1, 1 and 0.5 MiB when no write falls
        // short.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no errno to report; without an error here the loop could spin forever.
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

/// Makes the rename itself durable. Best effort: the new file is already in place, and some
/// file systems refuse fsync on a folder.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // A bare name such as "game.data" has no parent and means the current folder. The temporary
    // file has to share the target's folder because rename does not work across file systems.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp replaces the six X's inside the string, so pattern holds the real name only after
    // this call.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure{Describe(path, "cannot create a temporary file beside it", errno)};
    const std::filesystem::path temporary = pattern;

    // Callers pass the error number in because close and unlink may change errno. openFd is -1
    // once close has been called, so the descriptor is not closed twice.
    auto fail = [&](std::string_view what, int err, int openFd) {
        if (openFd >= 0)
            ::close(openFd);
        ::unlink(temporary.c_str());
        return Failure{Describe(path, what, err)};
    };
    if (const int err = WriteAll(fd, bytes))
        return fail("cannot write", err, fd);
    // Flushed before the rename; otherwise a crash could leave the target's name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0)
        return fail("cannot flush to disk", errno, fd);
    // Some file systems report a failed write only at close, so the result is checked while the
    // old file is still in place.
    if (::close(fd) != 0)
        return fail("cannot close", errno, -1);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot replace", errno, -1);
    SyncFolder(folder);
    return {};
}

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // For "game.data" the prefix is ".game.data.tmp-": ".game.data.tmp-a1B2c3" matches,
    // ".game.data.tmp-old" is too short.
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    // A folder that cannot be opened gives an end iterator, so the answer is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Exactly what mkostemp makes of the pattern: the prefix and six characters.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            entry.is_regular_file(error) && std::filesystem::remove(entry.path(), error)) {
            removed.push_back(entry.path());
        }
    }
    return removed;
}

Result<std::optional<std::vector<std::uint8_t>>> ReadFileIfPresent(
    const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as absent, which includes a missing parent folder. A file that exists
        // but may not be opened is an error, so it is not mistaken for a new one.
        if (errno == ENOENT)
            return std::optional<std::vector<std::uint8_t>>();
        return Failure{Describe(path, "cannot open", errno)};
    }
    struct stat info {};
    std::string error;
    // Asks the open descriptor, not the path, so the answers belong to the file being read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = Describe(path, "cannot read", errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = path.string() + ": is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = path.string() + ": is " + std::to_string(info.st_size) +
                " bytes, more than the limit of " + std::to_string(maxBytes);
    }
    if (!error.empty()) {
        ::close(fd);
        return Failure{error};
    }
    // The size may change under us, so the limit is kept while reading too.
    std::vector<std::uint8_t> bytes;
    // Only saves reallocations; the loop reads to the end of the file whatever size was reported.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = Describe(path, "cannot read", errno);
            break;
        }
        if (n == 0)
            break;
        // A file of exactly maxBytes passes. With a limit of 100000, 65536 bytes held and 40000
        // more read make 105536, refused before they are appended.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = path.string() + ": grew beyond the limit of " + std::to_string(maxBytes) +
                    " bytes while being read";
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (!error.empty())
        return Failure{error};
    return std::optional<std::vector<std::uint8_t>>(std::move(bytes));
}

Result<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
                                           std::size_t maxBytes) {
    Result<std::optional<std::vector<std::uint8_t>>> read = ReadFileIfPresent(path, maxBytes);
    if (!read)
        return Failure{read.Error()};
    // Absence arrives without an error number, so ENOENT is supplied to give the same wording as
    // other open failures.
    if (!*read)
        return Failure{Describe(path, "cannot open", ENOENT)};
    // The first star opens the Result, the second the optional; the bytes are moved out, not
    // copied.
    return std::move(**read);
}

}  // namespace tuvelo
