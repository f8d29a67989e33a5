#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/services/Analytics.h"
#include "platform/services/OsServices.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

/// The services one run of the game uses, owned by the front end for the whole run.
struct GameServices {
    /// Where "game.data", "settings.db" and "analytics.jsonl" live.
    std::filesystem::path dataFolder;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<OsServices> os;
};

/// The real services over the data folder (`--data-dir`, else the XDG default). A folder that
/// cannot be used is reported, and the run goes on in a temporary folder so the game starts.
GameServices CreateDesktopServices(const std::optional<std::filesystem::path>& dataDir);

}  // namespace tuvelo
