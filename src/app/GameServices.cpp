#include "app/GameServices.h"

#include <unistd.h>

#include <string>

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

std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tuvelo-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::filesystem::temp_directory_path();
    return pattern;
}

}  // namespace

GameServices CreateDesktopServices(const std::optional<std::filesystem::path>& dataDir,
                                   bool headless) {
    GameServices services;
    Log::InfoInEditor("content: " + DefaultContentDir().string());
    Result<DataFolder> opened = DataFolder::Open(dataDir);
    if (opened) {
        services.dataFolder = opened->Path();
    } else {
        services.dataFolder = TemporaryFolder();
        Log::Error(opened.Error() + "; progress of this run is kept in " +
                   services.dataFolder.string() + " only");
    }
    services.settings = OpenSettingsStore(services.dataFolder);
    services.analytics = std::make_unique<FileAnalytics>(services.dataFolder);
    services.os = std::make_unique<DesktopOsServices>(!headless);
    services.audio = headless ? std::make_unique<SilentAudioService>() : OpenAudioService();
    return services;
}

void ChooseAdNetwork(const std::optional<std::string>& ads, GameServices& services) {
    if (!ads)
        return;
    const std::string mode = *ads;
    if (mode != "none" && mode != "fill" && mode != "fail") {
        services.adsUrl = mode;
        return;
    }
    services.adNetwork = [mode](const std::string&) {
        auto memory = std::make_unique<MemoryAdNetworkClient>();
        memory->startFails = mode == "none";
        memory->showFails = mode == "fail";
        return memory;
    };
}

}  // namespace tuvelo
