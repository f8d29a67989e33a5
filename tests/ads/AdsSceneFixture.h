#pragma once

#include <optional>

#include "AdsFixture.h"
#include "ads/AdsContent.h"
#include "ads/AdsScene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "support/Finger.h"

namespace tuvelo::test {

/// The ad manager and its panel built by the assembly from the shipped content, with input.
class AdsSceneTest : public AdsTest {
protected:
    AdsSceneTest() { input = scene->AddSystem(std::make_unique<Input>()); }

    /// Builds from the shipped files, test mode as asked.
    void Build(bool fakeAd = true) {
        load = LoadAdsContent(DefaultAdServiceTypes(), "ads-virtual.json");
        ASSERT_NE(load, nullptr);
        load->fakeAd = fakeAd;
        parts = BuildAdManager(*scene, *load, &analytics, nullptr);
        ASSERT_TRUE(parts.has_value());
    }

    /// The middle of the widget at `path` on the screen.
    Vector2 Centre(const char* path) const {
        const UiQuad q = parts->panel.Get<RectTransform>(path)->ScreenCorners();
        return (q[0] + q[2]) * 0.5f;
    }
    bool PanelUp() const { return parts->panel.Root()->ActiveSelf(); }

    Input* input = nullptr;
    std::unique_ptr<AdsContent> load;
    std::optional<AdManagerParts> parts;
};

}  // namespace tuvelo::test
