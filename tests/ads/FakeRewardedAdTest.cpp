/*
 * Drives the substitute ad panel through the manager: showing a rewarded placement puts the panel
 * up and sets the time scale to 0. Completing the watch raises the reward on the virtual service,
 * skipping raises nothing, and both hide the panel and set the time scale back to 1.
 */
#include <gtest/gtest.h>

#include "AdsSceneFixture.h"
#include "ads/FakeRewardedAd.h"

namespace tuvelo::test {
namespace {

using FakeRewardedAdTest = AdsSceneTest;

TEST_F(FakeRewardedAdTest, ItsButtonsWorkWhileGameTimeStandsStill) {
    Build();
    struct Case {
        const char* button;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"Card/Complete", {"watch completed: get more coin"}},
        {"Card/Skip", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case has its own log, so the reward from "Complete" is not counted against "Skip".
        EventLog events(*parts->manager->service);
        parts->manager->Show(AdManager::MoreCoin, false);
        Frame();
        ASSERT_TRUE(PanelUp());
        ASSERT_EQ(scene->GetTime().timeScale, 0.0f);

        Finger finger(*scene, *input);
        finger.Tap(Centre(c.button));
        EXPECT_EQ(events.Heard(), c.heard);
        EXPECT_FALSE(PanelUp());
        EXPECT_EQ(scene->GetTime().timeScale, 1.0f);
    }
}

TEST_F(FakeRewardedAdTest, ATapBesideTheButtonsKeepsThePanelUp) {
    Build();
    EventLog events(*parts->manager->service);
    parts->manager->Show(AdManager::Continue, false);
    Finger finger(*scene, *input);
    // One tap lands near a corner of the screen and one on the card's title; neither may end the
    // ad.
    finger.Tap({20, 20});
    finger.Tap(Centre("Card/Title"));
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(scene->GetTime().timeScale, 0.0f);
    EXPECT_TRUE(events.Heard().empty());
}

TEST_F(FakeRewardedAdTest, WithoutItsServiceTheWatchButtonStillLetsTheGameGoOn) {
    Build();
    // With no service to raise the reward, the panel must still close, or the time scale would
    // stay at 0.
    parts->substitute->virtualAdService = nullptr;
    parts->manager->Show(AdManager::Continue, false);
    LogCapture log;
    parts->substitute->CompleteWatch();
    EXPECT_TRUE(
        log.Contains("[Tuvelo -- ERROR] the substitute ad panel has no virtual ad "
                     "service: \"continue\" pays nothing"));
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(scene->GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace tuvelo::test
