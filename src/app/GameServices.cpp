/*
 * Assembles the services one run needs over a data folder, and falls back to a temporary folder
 * when the chosen one cannot be opened. In that fallback, progress that can still be read is
 * copied across first, and the notice tells the player nothing will be kept. The folder has to be
 * settled before the settings store and the analytics are made, since both are built on its path.
 * Choosing the ad network is a separate step that only fills in fields of services already made.
 */
#include "app/GameServices.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/content/ContentDir.h"
#include "platform/files/DataFolder.h"
#include "platform/services/DesktopOsServices.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/MemoryAdNetworkClient.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace tuvelo {
namespace {

/// A fresh folder of this run's own; empty when none can be made.
std::filesystem::path MakeTemporaryFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tuvelo-XXXXXX").string();
    // The error is tested first, so no folder is made when the system's temporary path is unknown.
    // mkdtemp overwrites the X's in place, which is why the pattern itself is returned as the
    // path.
    if (error || mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

/// The files that hold progress, copied so a folder that cannot be written is still played.
void CopyProgress(const std::filesystem::path& from, const std::filesystem::path& to) {
    // SQLite's "-wal" file can hold commits not yet merged into the database, so settings.db
    // copied alone could lose the latest settings.
    for (const char* name : {"game.data", "settings.db", "settings.db-wal"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(from / name, error))
            std::filesystem::copy_file(from / name, to / name, error);
        if (error)
            Log::Warning((from / name).string() + ": cannot be read (" + error.message() + ")");
    }
}

bool IsReadableFolder(const std::filesystem::path& path) {
    std::error_code error;
    // Opening files inside a directory needs execute permission on it as well as read permission
    // to list it.
    return std::filesystem::is_directory(path, error) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
    if (this != &other) {
        // Takes over the folder held so far, and its destructor removes that folder at the end of
        // this block. Without the self-check, assigning a folder to itself would delete it.
        RunFolder old(std::move(*this));
        _path = std::exchange(other._path, {});
    }
    return *this;
}

RunFolder::~RunFolder() {
    // Empty means nothing is owned: default-built or moved from.
    if (_path.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

GameServices CreateDesktopServices(const std::optional<std::filesystem::path>& dataDir,
                                   bool headless) {
    GameServices services;
    Log::InfoInEditor("content: " + DefaultContentDir().string());
    Result<DataFolder> opened = DataFolder::Open(dataDir);
    if (opened) {
        services.dataFolder = opened->Path();
    } else {
        services.runFolder = RunFolder(MakeTemporaryFolder());
        services.dataFolder = services.runFolder.Path();
        const std::optional<std::filesystem::path> wanted =
            DataFolder::ChoosePath(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        // For example, with a data folder on a read-only mount, opening fails but this test
        // passes, so its progress is played from the copy.
        if (wanted && IsReadableFolder(*wanted)) {
            CopyProgress(*wanted, services.dataFolder);
            services.notice =
                "progress will not be kept: " + wanted->string() + " can be read but not written";
            Log::Warning(opened.Error() + "; its progress is played, but " + services.notice);
        } else {
            services.notice = "progress will not be kept: there is no data folder";
            Log::Error(opened.Error() + "; " + services.notice);
        }
    }
    services.settings = OpenSettingsStore(services.dataFolder);
    services.analytics = std::make_unique<FileAnalytics>(services.dataFolder);
    services.os = std::make_unique<DesktopOsServices>(!headless);
    services.audio = headless ? std::make_unique<SilentAudioService>(false) : OpenAudioService();
    return services;
}

void ChooseAdNetwork(const std::optional<std::string>& ads, GameServices& services) {
    if (!ads)
        return;
    const std::string mode = *ads;
    // The match is exact; any other text is taken as a server address.
    if (mode != "none" && mode != "fill" && mode != "fail") {
        services.adsUrl = mode;
        return;
    }
    // The mode is captured by value because the function is called after this one returns. "none"
    // sets only startFails, "fail" only showFails, and "fill" leaves both false.
    services.adNetwork = [mode](const std::string&) {
        auto memory = std::make_unique<MemoryAdNetworkClient>();
        memory->startFails = mode == "none";
        memory->showFails = mode == "fail";
        return memory;
    };
}

}  // namespace tuvelo
