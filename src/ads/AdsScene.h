#pragma once

#include <filesystem>
#include <optional>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class AdManager;
class Analytics;
class FakeRewardedAd;
class Scene;
class SpriteRegistry;
struct AdsContent;

/// What the ads assembly built.
struct AdManagerParts {
    AdManager* manager = nullptr;
    /// The substitute panel for rewarded ads in test mode, hidden until asked for.
    FakeRewardedAd* substitute = nullptr;
    /// The panel's widgets ("Card/Complete", "Card/Skip").
    UiLayout panel;
};

/// Builds the "Ad Manager" object over `content` (which must outlive the scene) and the
/// substitute panel from `screens/fake-rewarded-ad.json` on a canvas of its own above every
/// screen, its two buttons bound. The manager picks and starts its service when it wakes, so
/// create it after the game manager (which starts `analytics`) and before every screen that
/// asks for ads. None, with nothing built, when the layout is broken (logged).
std::optional<AdManagerParts> BuildAdManager(
    Scene& scene, AdsContent& content, Analytics* analytics, SpriteRegistry* sprites,
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
