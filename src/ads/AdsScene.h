#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class AdManager;
class AdNetworkClient;
class AdScreen;
class Analytics;
class FakeRewardedAd;
class Scene;
class SettingsStore;
class SpriteRegistry;
struct AdsContent;

/// What the ads assembly built.
struct AdManagerParts {
    AdManager* manager = nullptr;
    /// The substitute panel for rewarded ads in test mode, hidden until asked for.
    FakeRewardedAd* substitute = nullptr;
    /// The panel's widgets ("Card/Complete", "Card/Skip").
    UiLayout panel;
    /// Where network ads are shown: full screen and the banner.
    AdScreen* adScreen = nullptr;
    /// Its widgets ("Full Screen/Close", "Banner", ...).
    UiLayout adScreenLayout;
};

/// How network services reach their ad server.
struct AdNetworkSetup {
    /// Where the player's consent is kept.
    SettingsStore* settings = nullptr;
    /// Where the creatives' pictures are kept.
    std::filesystem::path pictureFolder;
    /// Replaces every network service's server address from content (`--ads URL`).
    std::optional<std::string> serverUrl;
    /// Makes the client for a server address; none makes the HTTP client.
    std::function<std::unique_ptr<AdNetworkClient>(const std::string& url)> makeClient;
};

/// Builds the "Ad Manager" object over `content` (which must outlive the scene), the substitute
/// panel from `screens/fake-rewarded-ad.json` and the ad screens from `screens/ad-screen.json`,
/// each on a canvas of its own above every screen, with their buttons bound; every network
/// service gets its client (a service without a server address stays without ads). The
/// manager picks and starts its service when it wakes, so create it after the game manager
/// (which starts `analytics`) and before every screen that asks for ads. None, with nothing
/// built, when a layout is broken (logged).
std::optional<AdManagerParts> BuildAdManager(
    Scene& scene, AdsContent& content, Analytics* analytics, SpriteRegistry* sprites,
    const std::filesystem::path& root = DefaultContentDir(), const AdNetworkSetup& network = {});

}  // namespace tuvelo
