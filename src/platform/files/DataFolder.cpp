/*
 * Settles on one writable folder: picks a path from the flag or the environment, makes it
 * absolute, creates it and then probes it. Open reads the two environment variables and hands them
 * to ChoosePath, so the choice depends on its arguments alone, and OpenAt does the work on disk.
 * OpenAt calls the private constructor last, so the object it answers has passed all its checks.
 */
#include "platform/files/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tuvelo {
namespace {

Failure Refuse(const std::filesystem::path& path, std::string_view reason) {
    return Failure{"data folder " + path.string() + ": " + std::string(reason)};
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::ChoosePath(
    const std::optional<std::filesystem::path>& dataDir, const char* xdgDataHome,
    const char* home) {
    if (dataDir)
        return *dataDir;
    // An empty variable counts as unset. "/data" gives "/data/tuvelo", while "data" fails the test
    // and HOME is tried next.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "tuvelo";
    }
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tuvelo";
    return std::nullopt;
}

Result<DataFolder> DataFolder::Open(const std::optional<std::filesystem::path>& dataDir) {
    const auto path = ChoosePath(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!path) {
        return Failure{
            "data folder: none given with --data-dir, and neither XDG_DATA_HOME nor HOME is set"};
    }
    return OpenAt(*path);
}

Result<DataFolder> DataFolder::OpenAt(const std::filesystem::path& given) {
    if (given.empty())
        return Refuse(given, "the path is empty");
    std::error_code ec;
    // Made absolute before anything is created, so a later change of working directory does not
    // move the folder.
    const std::filesystem::path path = std::filesystem::absolute(given, ec);
    if (ec)
        return Refuse(given, ec.message());
    // A folder that already exists leaves ec clear, so it passes.
    std::filesystem::create_directories(path, ec);
    if (ec)
        return Refuse(path, "cannot create: " + ec.message());
    if (!std::filesystem::is_directory(path, ec))
        return Refuse(path, "is not a folder");
    // Adding a file to a folder takes search permission as well as write permission, hence both
    // flags.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return Refuse(path, "cannot write: " + std::generic_category().message(errno));
    }
    return DataFolder(path);
}

}  // namespace tuvelo
