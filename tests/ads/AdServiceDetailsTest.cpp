/*
 * Checks the lookups of a service's placements and the optional table of extra values on one
 * placement. Lookups answer with a pointer that is null when nothing matches, and the first match
 * wins where an in-game ID repeats. Reading or looking up something absent is also logged, but as
 * an editor line, so those tests switch developer mode on first.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdServiceDetails.h"

namespace tuvelo::test {
namespace {

AdServiceDetails Details() {
    AdServiceDetails d;
    d.gameID = "account";
    d.placementDetails = {Placement("interstitial", "interstitial"),
                          Placement("continue", "rewarded"), Placement("continue", "banner")};
    // The two "continue" placements would otherwise share the network ID "zone continue"; this
    // makes the banner one findable on its own.
    d.placementDetails[2].id = "second zone";
    return d;
}

TEST(AdServiceDetailsTest, FindsPlacementsByPositionInGameIdAndNetworkId) {
    const AdServiceDetails d = Details();
    EXPECT_EQ(d.AdCount(), 3u);
    ASSERT_NE(d.Item(std::size_t{1}), nullptr);
    EXPECT_EQ(d.Item(std::size_t{1})->InGameID(), "continue");
    // Three placements take positions 0 to 2, so 3 is the first position past the end.
    EXPECT_EQ(d.Item(std::size_t{3}), nullptr);

    const PlacementDetails* byName = d.Item("continue");
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsRewarded()) << "the first of that name";
    const PlacementDetails* byZone = d.FindByInServiceID("second zone");
    ASSERT_NE(byZone, nullptr);
    EXPECT_TRUE(byZone->IsBanner());
    EXPECT_EQ(d.FindByInServiceID("continue"), nullptr) << "network IDs only";
}

TEST(AdServiceDetailsTest, AnInGameIdNotListedIsNoneWithAnEditorError) {
    const AdServiceDetails d = Details();
    // Must be alive during the lookup, since the error is written in developer mode.
    DevModeOn dev;
    LogCapture log;
    EXPECT_EQ(d.Item("get more key"), nullptr);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"[Tuvelo -- ERROR] \"get more key\" Not Found!"});
}

TEST(PlacementDetailsTest, ExtraValuesAreCreatedOnFirstAddAndChangedOnlyWhenPresent) {
    PlacementDetails p = Placement("continue", "rewarded");
    EXPECT_FALSE(p.otherData.has_value());
    // Update and delete report whether the key was there, and neither creates the table on the
    // way.
    EXPECT_FALSE(p.UpdateOtherData("reward", "2"));
    EXPECT_FALSE(p.DeleteOtherData("reward"));
    EXPECT_FALSE(p.otherData.has_value()) << "asking creates nothing";

    p.AddOtherData("reward", "1");
    p.AddOtherData("reward", "2");
    EXPECT_EQ(p.ReadOtherData("reward"), "2") << "adding an existing key sets it";
    EXPECT_TRUE(p.UpdateOtherData("reward", "3"));
    EXPECT_EQ(p.ReadOtherData("reward"), "3");
    EXPECT_FALSE(p.UpdateOtherData("colour", "red"));
    EXPECT_FALSE(p.OtherDataContainKey("colour")) << "an update adds nothing";
    EXPECT_TRUE(p.DeleteOtherData("reward"));
    EXPECT_FALSE(p.OtherDataContainKey("reward"));

    p.AddOtherData("a", "b");
    // Clearing empties the table but keeps it: the optional still holds a value, unlike before the
    // first add.
    p.ClearOtherData();
    EXPECT_TRUE(p.otherData.has_value());
    EXPECT_TRUE(p.otherData->empty());
}

TEST(PlacementDetailsTest, ReadingAMissingValueIsEmptyWithAnEditorWarning) {
    PlacementDetails p = Placement("continue", "rewarded");
    DevModeOn dev;
    LogCapture log;
    EXPECT_EQ(p.ReadOtherData("reward"), "");
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"[Tuvelo -- WARNING] reward NOT FOUND in zone continue"});
}

}  // namespace
}  // namespace tuvelo::test
