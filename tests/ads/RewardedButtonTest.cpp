/*
 * Covers three pieces of the ad interface: the rewarded button, the handler that makes room for a
 * banner, and the full-screen ad view. The first two sit over a scripted service whose loaded ads,
 * banner flag and events are set by hand. The button answers an event at once, while the handler
 * is checked after a frame. The ad view runs without a manager: it takes an ad and a callback,
 * stops the time scale, and hands back the watched flag when it closes.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdScreen.h"
#include "ads/RewardedButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo::test {
namespace {

/// A rewarded button for "continue" over a scripted service, its ad not loaded at first.
class RewardedButtonTest : public AdsTest {
protected:
    RewardedButtonTest() {
        auto owned = std::make_shared<ScriptedAdService>();
        service = owned.get();
        services.Add(owned);
        CreateManager();
        Scene::Build build(*scene);
        GameObject* object = scene->CreateObject("Continue Ad");
        object->AddComponent<RectTransform>();
        object->AddComponent<Image>()->color = Color{0.2f, 0.4f, 1, 1};
        button = object->AddComponent<Button>();
        rewarded = MakeRewardedButton(*button, "continue");
        changes = rewarded->OnChange.Subscribe([this] { ++changed; });
    }

    ScriptedAdService* service = nullptr;
    Button* button = nullptr;
    RewardedButton* rewarded = nullptr;
    Subscription changes;
    int changed = 0;
};

TEST_F(RewardedButtonTest, WaitsUntilItsOwnPlacementLoadsAndSaysSoOnEveryEvaluation) {
    Frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(rewarded->waitCircle->ActiveSelf()) << "the wait indicator turns";
    // The first frame may already have raised changes, so later checks count from this value and
    // not from zero.
    const int before = changed;
    // The button's own ad is in the set before the other placement's event is raised, so only the
    // id in the event can keep the button waiting.
    service->loaded.insert("continue");
    service->OnLoadComplete.Raise("get more coin");
    EXPECT_FALSE(button->interactable) << "another placement's ad changes nothing";
    EXPECT_EQ(changed, before);
    service->OnLoadComplete.Raise("continue");
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(rewarded->waitCircle->ActiveSelf());
    EXPECT_EQ(changed, before + 1);
    rewarded->ManageTweening();
    EXPECT_EQ(changed, before + 2) << "also when nothing changed";

    service->loaded.clear();  // shown: the ad is used up
    // Emptying the set tells the button nothing; the open event makes it ask the service again.
    service->OnOpen.Raise("continue");
    EXPECT_FALSE(button->interactable) << "it waits again for the next ad";
}

TEST_F(RewardedButtonTest, AClickShowsItsPlacement) {
    service->loaded.insert("continue");
    Frame();
    rewarded->Show();
    EXPECT_EQ(service->shown, std::vector<std::string>{"continue"});
}

TEST_F(AdsTest, TheBannerHandlerKeepsItsElementAboveTheBannerWhileOneIsUp) {
    auto owned = std::make_shared<ScriptedAdService>();
    ScriptedAdService* service = owned.get();
    services.Add(owned);
    CreateManager();
    RectTransform* control = nullptr;
    RectTransform* screen = nullptr;
    {
        Scene::Build build(*scene);
        GameObject* a = scene->CreateObject("Submit");
        control = a->AddComponent<RectTransform>();
        control->anchoredPosition = {0, 40};
        // Without shrink the element is only moved: 40 + 85 gives the 125 expected below.
        a->AddComponent<OnActiveBannerPositionHandler>()->lift = {0, 85};
        GameObject* b = scene->CreateObject("Play Screen");
        screen = b->AddComponent<RectTransform>();
        screen->Stretch();
        auto* keeper = b->AddComponent<OnActiveBannerPositionHandler>();
        // With shrink the height drops by 75 and the position rises by half of that, 37.5. For a
        // pivot in the middle this keeps the top edge in place and raises the bottom edge by the
        // full 75.
        keeper->shrink = true;
        keeper->lift = {0, 75};
    }
    // Taken before any frame runs, so it is the layout's own size, to which the handler must
    // return.
    const Vector2 size = screen->sizeDelta;
    Frame();
    EXPECT_EQ(control->anchoredPosition, (Vector2{0, 40}));
    service->bannerActive = true;
    Frame();
    EXPECT_EQ(control->anchoredPosition, (Vector2{0, 125}));
    EXPECT_EQ(screen->sizeDelta, (size - Vector2{0, 75})) << "the screen gives up the strip";
    EXPECT_EQ(screen->anchoredPosition, (Vector2{0, 37.5f}));
    // Both elements must come back to their starting values, so a lift may not add up over
    // repeated banners.
    service->bannerActive = false;
    Frame();
    EXPECT_EQ(control->anchoredPosition, (Vector2{0, 40}));
    EXPECT_EQ(screen->sizeDelta, size);
}

/// The ad screen alone, as the network client drives it.
class AdScreenTest : public SceneTest {
protected:
    AdScreenTest() {
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject("Ad Screen");
        ad = root->AddComponent<AdScreen>();
        ad->fullScreen = scene->CreateObject("Full Screen", root);
        // Hidden before the first ad, the same state that Close leaves it in.
        ad->fullScreen->SetActive(false);
        ad->closeControl = scene->CreateObject("Close", ad->fullScreen);
        ad->rewardSeconds = 3;
    }
    AdRecord Ad(AdFormat format) {
        AdRecord record;
        record.format = format;
        record.responseID = "r1";
        record.creative.text = "Open the gallery";
        return record;
    }

    AdScreen* ad = nullptr;
    std::vector<bool> closes;
};

TEST_F(AdScreenTest, ARewardedAdClosesOnlyAfterItsCountdownAndThenPays) {
    ASSERT_TRUE(ad->PresentFullScreen(Ad(AdFormat::RewardedVideo),
                                      [this](bool watched) { closes.push_back(watched); }));
    // The refused ad gets a callback that records nothing, so the list holds only closes of the
    // first ad.
    EXPECT_FALSE(ad->PresentFullScreen(Ad(AdFormat::Interstitial), [](bool) {}))
        << "one ad at a time";
    EXPECT_EQ(scene->GetTime().timeScale, 0);
    Frame();
    EXPECT_FALSE(ad->closeControl->ActiveSelf());
    ad->Close();
    EXPECT_TRUE(closes.empty()) << "not before the countdown";
    // The time scale is 0 here, so the 3 s countdown has to run on time that the scale does not
    // stop.
    scene->RunFor(3.1f);
    EXPECT_TRUE(ad->closeControl->ActiveSelf());
    ad->Close();
    // A single entry also shows that the early Close was ignored and not reported as an unwatched
    // ad.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(ad->fullScreen->ActiveSelf());
    EXPECT_EQ(scene->GetTime().timeScale, 1);
}

TEST_F(AdScreenTest, AnInterstitialClosesAtOnceWithoutPay) {
    ASSERT_TRUE(ad->PresentFullScreen(Ad(AdFormat::Interstitial),
                                      [this](bool watched) { closes.push_back(watched); }));
    // Checked without running a frame: an interstitial has no countdown to wait for.
    EXPECT_TRUE(ad->closeControl->ActiveSelf());
    ad->Close();
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_FALSE(ad->IsShowing());
}

}  // namespace
}  // namespace tuvelo::test
