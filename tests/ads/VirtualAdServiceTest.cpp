/*
 * Checks the virtual ad service without a scene or a manager: which placements pay a reward, and
 * which events its calls raise.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/VirtualAdService.h"

namespace tuvelo::test {
namespace {

TEST(VirtualAdServiceTest, KnowsWhichOfItsPlacementsAreRewarded) {
    const auto service = MakeVirtualService();
    // The last id is not among the service's placements; it counts as not rewarded.
    const std::pair<const char*, bool> cases[] = {
        {"continue", true},
        {"interstitial", false},
        {"bottom banner", false},
        {"get more key", false},
    };
    for (const auto& [id, rewarded] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(service->IsRewardedPlacement(id), rewarded);
    }
}

TEST(VirtualAdServiceTest, FireCompleteWatchRaisesTheRewardOnly) {
    auto service = MakeVirtualService();
    EventLog events(*service);
    service->FireCompleteWatch("get more coin");
    // The whole log is compared, so an open or close event beside the reward would fail the test.
    EXPECT_EQ(events.Heard(), std::vector<std::string>{"watch completed: get more coin"});
}

TEST(VirtualAdServiceTest, AShowItCannotMakeIsReportedAsAProblemOfThatPlacement) {
    auto service = MakeVirtualService();
    EventLog events(*service);
    // One placement without a reward and one with: both fail alike, in the order they were shown.
    for (const char* id : {"interstitial", "continue"})
        service->Show(id);
    EXPECT_EQ(events.Heard(),
              (std::vector<std::string>{"problem: interstitial", "problem: continue"}));
}

}  // namespace
}  // namespace tuvelo::test
