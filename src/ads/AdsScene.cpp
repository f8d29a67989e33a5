/*
 * Assembles a scene's ad objects from two layout files. BuildAdManager loads and checks both
 * layouts before it creates anything, so a refusal leaves the scene untouched. It then builds the
 * ad screen, gives the network services clients that present on it, creates the manager, and last
 * adds the substitute panel and binds its buttons. The parts refer to each other through raw
 * pointers, which the returned struct also hands to the caller.
 */
#include "ads/AdsScene.h"

#include "ads/AdManager.h"
#include "ads/AdScreen.h"
#include "ads/AdsContent.h"
#include "ads/FakeRewardedAd.h"
#include "ads/NetworkAdService.h"
#include "ads/VirtualAdService.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/HttpAdNetworkClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tuvelo {
namespace {

constexpr const char* kCompletePath = "Card/Complete";
constexpr const char* kSkipPath = "Card/Skip";

// Null when no virtual service is listed; the substitute panel then logs an error instead of
// paying the reward.
VirtualAdService* FirstVirtualService(const AdServices& services) {
    for (const auto& service : services.Items()) {
        if (auto* virtualService = dynamic_cast<VirtualAdService*>(service.get()))
            return virtualService;
    }
    return nullptr;
}

/// Whether the layout has an element at `path`, with a button when `button` is set.
bool HasElement(const UiElementSpec& element, std::string_view path, bool button = true) {
    // Takes the path one segment at a time: "Card/Skip" looks for a child "Card" and goes on
    // inside it with "Skip". Without a slash, find gives npos and substr(0, npos) is the whole
    // rest, which marks the last segment.
    const std::size_t slash = path.find('/');
    for (const UiElementSpec& child : element.children) {
        if (child.name != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return !button || child.button.has_value();
        // The first child with the right name decides the answer; a later sibling of the same name
        // is not tried.
        return HasElement(child, path.substr(slash + 1), button);
    }
    return false;
}

constexpr const char* kAdClosePath = "Full Screen/Close";
constexpr const char* kAdElements[] = {"Full Screen",         "Full Screen/Picture",
                                       "Full Screen/Ad Line", "Full Screen/Countdown",
                                       "Full Screen/Reward",  "Banner",
                                       "Banner/Picture",      "Banner/Ad Line"};

// Covers each path that WireAdScreen looks up, so a path added there belongs in kAdElements too.
// Apart from the close button, only the element's presence is checked, not whether it carries an
// image or a text.
bool CheckAdScreen(const UiLayoutSpec& layoutSpec) {
    if (!HasElement(layoutSpec.root, kAdClosePath)) {
        Log::Error(layoutSpec.file + ": expected a button at \"" + kAdClosePath + "\"");
        return false;
    }
    for (const char* path : kAdElements) {
        if (!HasElement(layoutSpec.root, path, false)) {
            Log::Error(layoutSpec.file + ": expected an element at \"" + path + "\"");
            return false;
        }
    }
    return true;
}

AdScreen* WireAdScreen(const UiLayout& l) {
    auto* screen = l.Root()->AddComponent<AdScreen>();
    screen->fullScreen = l.Find("Full Screen");
    screen->picture = l.Get<Image>("Full Screen/Picture");
    screen->line = l.Get<Text>("Full Screen/Ad Line");
    screen->countdown = l.Get<Text>("Full Screen/Countdown");
    screen->rewardNote = l.Get<Text>("Full Screen/Reward");
    screen->closeControl = l.Find(kAdClosePath);
    screen->banner = l.Find("Banner");
    screen->bannerPicture = l.Get<Image>("Banner/Picture");
    screen->bannerLine = l.Get<Text>("Banner/Ad Line");
    // The screen component sits on the root of the layout this button belongs to, so the captured
    // pointer and the button are parts of one object tree.
    l.Get<Button>(kAdClosePath)->onClick.AddListener([screen] { screen->Close(); });
    return screen;
}

/// Gives every network service its client, shown ads going to `screen`.
void ConnectNetworkServices(AdsContent& content, Analytics* analytics, AdScreen* screen,
                            const AdNetworkSetup& setup) {
    for (const auto& service : content.services.Items()) {
        auto* network = dynamic_cast<NetworkAdService*>(service.get());
        // A service that already has a client is left wholly as it is, its settings and analytics
        // included.
        if (!network || network->Client())
            continue;
        network->settings = setup.settings;
        network->analytics = analytics;
        // An override that is set wins even when it is empty; the address from content counts only
        // when there is no override.
        const std::string url = setup.serverUrl.value_or(network->adServiceDetails.serverUrl);
        // The service keeps its settings and analytics but has no client, so its start logs an
        // error and requests nothing.
        if (url.empty())
            continue;
        std::unique_ptr<AdNetworkClient> client =
            setup.makeClient ? setup.makeClient(url)
                             : std::make_unique<HttpAdNetworkClient>(url, setup.pictureFolder);
        // The presenter is set first because the move on the next line leaves `client` empty.
        client->SetPresenter(screen);
        network->SetClient(std::move(client));
    }
}

}  // namespace

std::optional<AdManagerParts> BuildAdManager(Scene& scene, AdsContent& content,
                                             Analytics* analytics, SpriteRegistry* sprites,
                                             const std::filesystem::path& root,
                                             const AdNetworkSetup& network) {
    const auto layoutSpec = LoadUiLayout("fake-rewarded-ad", sprites, root);
    const auto adScreenSpec = LoadUiLayout("ad-screen", sprites, root);
    if (!layoutSpec || !adScreenSpec || !CheckAdScreen(*adScreenSpec))
        return std::nullopt;
    for (const char* path : {kCompletePath, kSkipPath}) {
        if (!HasElement(layoutSpec->root, path)) {
            Log::Error(layoutSpec->file + ": expected a button at \"" + path + "\"");
            return std::nullopt;
        }
    }

    // Lives until the function returns, so it spans all objects created below and the manager's
    // fields, which are set only after AddComponent.
    Scene::Build build(scene);
    AdManagerParts parts;
    // The clients are in place before the manager wakes and starts its service.
    parts.adScreenLayout = BuildUiLayout(scene, nullptr, *adScreenSpec);
    parts.adScreen = WireAdScreen(parts.adScreenLayout);
    ConnectNetworkServices(content, analytics, parts.adScreen, network);
    parts.manager = scene.CreateObject("Ad Manager")->AddComponent<AdManager>();
    parts.manager->adServices = &content.services;
    parts.manager->fakeAd = content.fakeAd;
    parts.manager->analytics = analytics;

    parts.panel = BuildUiLayout(scene, nullptr, *layoutSpec);
    // The panel starts hidden. Its component goes on this same root, so hiding its own object
    // after a click hides the whole panel.
    parts.panel.Root()->SetActive(false);
    FakeRewardedAd* substitute = parts.panel.Root()->AddComponent<FakeRewardedAd>();
    substitute->virtualAdService = FirstVirtualService(content.services);
    // Captures the component pointer by value, since the local variable is gone by the time a
    // button is clicked.
    parts.panel.Get<Button>(kCompletePath)->onClick.AddListener([substitute] {
        substitute->CompleteWatch();
    });
    parts.panel.Get<Button>(kSkipPath)->onClick.AddListener(
        [substitute] { substitute->UncompleteWatch(); });
    parts.manager->fakeRewardedAd = substitute;
    parts.substitute = substitute;
    return parts;
}

}  // namespace tuvelo
