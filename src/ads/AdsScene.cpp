#include "ads/AdsScene.h"

#include "ads/AdManager.h"
#include "ads/AdsContent.h"
#include "ads/FakeRewardedAd.h"
#include "ads/VirtualAdService.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace tuvelo {
namespace {

constexpr const char* kCompletePath = "Card/Complete";
constexpr const char* kSkipPath = "Card/Skip";

VirtualAdService* FirstVirtualService(const AdServices& services) {
    for (const auto& service : services.Items()) {
        if (auto* virtualService = dynamic_cast<VirtualAdService*>(service.get()))
            return virtualService;
    }
    return nullptr;
}

bool HasElement(const UiElementSpec& element, std::string_view path) {
    const std::size_t slash = path.find('/');
    for (const UiElementSpec& child : element.children) {
        if (child.name != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return child.button.has_value();
        return HasElement(child, path.substr(slash + 1));
    }
    return false;
}

}  // namespace

std::optional<AdManagerParts> BuildAdManager(Scene& scene, AdsContent& content,
                                             Analytics* analytics, SpriteRegistry* sprites,
                                             const std::filesystem::path& root) {
    const auto layoutSpec = LoadUiLayout("fake-rewarded-ad", sprites, root);
    if (!layoutSpec)
        return std::nullopt;
    for (const char* path : {kCompletePath, kSkipPath}) {
        if (!HasElement(layoutSpec->root, path)) {
            Log::Error(layoutSpec->file + ": expected a button at \"" + path + "\"");
            return std::nullopt;
        }
    }

    Scene::Build build(scene);
    AdManagerParts parts;
    parts.manager = scene.CreateObject("Ad Manager")->AddComponent<AdManager>();
    parts.manager->adServices = &content.services;
    parts.manager->fakeAd = content.fakeAd;
    parts.manager->analytics = analytics;

    parts.panel = BuildUiLayout(scene, nullptr, *layoutSpec);
    parts.panel.Root()->SetActive(false);
    FakeRewardedAd* substitute = parts.panel.Root()->AddComponent<FakeRewardedAd>();
    substitute->virtualAdService = FirstVirtualService(content.services);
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
