/*
 * Builds the ad manager and its substitute panel from shipped content and checks their wiring, an
 * interstitial that cannot be shown, and a layout that must be refused. A small component listens
 * to the manager's close and problem events, which shows whether a waiting screen would be
 * released. The manager is reached through a static instance, so a test that builds twice has to
 * drop the parts and the scene and reset the statics in between.
 */
#include <gtest/gtest.h>

#include "AdsSceneFixture.h"
#include "ads/AdsScene.h"
#include "ads/FakeRewardedAd.h"
#include "platform/settings/TempFolder.h"

namespace tuvelo::test {
namespace {

/// Waits for the interstitial the way the screen between levels does: it goes on when the
/// ad closes or fails.
class WaitingScreen : public Component {
public:
    bool wentOn = false;

protected:
    void OnEnable() override {
        // Both events lead to the same handler: a failed show is reported as a problem without a
        // close, so listening for the close alone would leave the screen waiting.
        _subs += AdManager::Instance()->AddToOnClose([this](const std::string& id) { Hear(id); });
        _subs += AdManager::Instance()->AddToOnProblem([this](const std::string& id) { Hear(id); });
    }
    void OnDisable() override { _subs.Clear(); }

private:
    void Hear(const std::string& id) {
        // The events carry a placement id, and only the interstitial's may release this screen.
        if (id == AdManager::Interstitial)
            wentOn = true;
    }
    Subscriptions _subs;
};

TEST_F(AdsSceneTest, BuildsTheManagerOverTheShippedServiceWithItsPanelHidden) {
    Build();
    AdManager* manager = AdManager::Instance();
    ASSERT_EQ(manager, parts->manager);
    ASSERT_NE(manager->service, nullptr);
    EXPECT_EQ(manager->service, load->services.Current().get());
    EXPECT_TRUE(manager->service->IsInitialized());
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"service:" + manager->service->ID()});
    EXPECT_TRUE(manager->fakeAd);
    EXPECT_EQ(manager->fakeRewardedAd, parts->substitute);
    EXPECT_EQ(parts->substitute->virtualAdService, manager->service);
    EXPECT_FALSE(PanelUp());
    Frame();
    EXPECT_FALSE(PanelUp());
}

TEST_F(AdsSceneTest, AFailedInterstitialLetsTheScreenWaitingForItGoOn) {
    for (bool fakeAd : {true, false}) {
        SCOPED_TRACE(fakeAd ? "test mode" : "virtual service alone");
        parts.reset();
        scene.reset();
        Statics::ResetAll();
        scene = std::make_unique<Scene>();
        // The previous input system belonged to the scene just dropped, so the pointer has to be
        // renewed before it is used again.
        input = scene->AddSystem(std::make_unique<Input>());
        Build(fakeAd);
        WaitingScreen* screen;
        {
            // This comes after Build because OnEnable uses the manager's instance without checking
            // it.
            Scene::Build build(*scene);
            screen = scene->CreateObject("Interstitial Screen")->AddComponent<WaitingScreen>();
        }
        ASSERT_TRUE(parts->manager->IsAdLoaded(AdManager::Interstitial));
        parts->manager->Show(AdManager::Interstitial, false);
        EXPECT_TRUE(screen->wentOn);
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(scene->GetTime().timeScale, 1.0f);
    }
}

TEST_F(AdsSceneTest, ALayoutWithoutBothButtonsBuildsNothing) {
    TempFolder root;
    std::filesystem::create_directories(root / "screens");
    // Only "Skip" lacks a button entry; one missing button is enough to refuse the layout.
    root.Write("screens/fake-rewarded-ad.json", R"({"name": "Fake Rewarded Ad",
        "canvas": {}, "children": [{"name": "Card", "children": [
            {"name": "Complete", "button": {}}, {"name": "Skip"}]}]})");
    std::filesystem::copy_file(DefaultContentDir() / "screens/ad-screen.json",
                               root / "screens/ad-screen.json");
    load = LoadAdsContent(DefaultAdServiceTypes(), "ads-virtual.json");
    ASSERT_NE(load, nullptr);
    LogCapture log;
    // A refused build must leave no objects behind, so the count is compared afterwards.
    const std::size_t before = scene->ObjectCount();
    EXPECT_FALSE(BuildAdManager(*scene, *load, &analytics, nullptr, root.Path()));
    EXPECT_TRUE(log.Contains(
        "[Tuvelo -- ERROR] screens/fake-rewarded-ad.json: expected a button at \"Card/Skip\""));
    EXPECT_EQ(scene->ObjectCount(), before);
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tuvelo::test
