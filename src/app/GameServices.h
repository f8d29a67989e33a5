#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/audio/AudioService.h"
#include "platform/services/AdNetworkClient.h"
#include "platform/services/Analytics.h"
#include "platform/services/OsServices.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

/// A folder made for this run only, removed with all it holds when the run ends.
class RunFolder {
public:
    RunFolder() = default;
    explicit RunFolder(std::filesystem::path path) : _path(std::move(path)) {}
    RunFolder(RunFolder&& other) noexcept : _path(std::exchange(other._path, {})) {}
    RunFolder& operator=(RunFolder&& other) noexcept;
    ~RunFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The services one run of the game uses, owned by the front end for the whole run.
struct GameServices {
    /// Declared first, so it is removed after every service that writes into it has closed.
    RunFolder runFolder;
    /// Where "game.data", "settings.db" and "analytics.jsonl" live.
    std::filesystem::path dataFolder;
    /// Why progress will not be kept this run ("" when it will); the window shows it.
    std::string notice;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<OsServices> os;
    /// Handed to the scene as one of its systems when the scene is built.
    std::unique_ptr<AudioService> audio;
    /// `--ads URL`: the ad server every network ad service speaks to, instead of content's.
    std::optional<std::string> adsUrl;
    /// Makes the ad network's client for a server address (tests); none makes the HTTP one.
    std::function<std::unique_ptr<AdNetworkClient>(const std::string& url)> adNetwork;
};

/// The real services over the data folder (`--data-dir`, else the XDG default). A folder that
/// can be read but not written is read (its progress is played) from a copy; a folder that
/// cannot be used at all is reported. Either way the run goes on in a temporary folder, removed
/// at the end, and `notice` says that progress will not be kept.
/// Headless runs play silently (with the same clip lengths, so timing is unchanged).
GameServices CreateDesktopServices(const std::optional<std::filesystem::path>& dataDir,
                                   bool headless);

/// Where ads come from, as `--ads` says: an ad server's address, or an ad network in memory
/// that starts for no one ("none"), fills and shows every ad ("fill") or fails every show
/// ("fail"). Nothing given leaves the address in content.
void ChooseAdNetwork(const std::optional<std::string>& ads, GameServices& services);

}  // namespace tuvelo
