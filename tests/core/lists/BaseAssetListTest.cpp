/*
 * Checks lists that live in assets and carry their own cursor, and the ID filters built on such
 * lists. The cursor works directly on the asset's items, so additions are seen at once, while a
 * copy gets separate items and a fresh cursor. Reads outside the list give a default value instead
 * of failing. The periodic variant wraps its index and can map a running number to an item by
 * periods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "core/lists/IDList.h"

namespace tuvelo {
namespace {

TEST(BaseAssetListTest, TheCursorWalksTheAssetsOwnList) {
    BaseAssetList<int> asset("levels", {10, 20, 30});
    EXPECT_EQ(asset.Current(), 10);
    EXPECT_EQ(asset.Next(false), 20);
    asset.Add(40);
    EXPECT_EQ(asset.GetListPlayer().Count(), 4);
    // The cursor stands at 1 after Next, so this step reaches 10 at index 0. The next one wraps to
    // 40 at index 3, and SetPointer(9) is refused, leaving 3.
    EXPECT_EQ(asset.Previuos(true), 10);
    EXPECT_EQ(asset.Previuos(true), 40);
    asset.SetPointer(9);
    EXPECT_EQ(asset.Pointer(), 3);
}

TEST(BaseAssetListTest, EnablingOrCopyingStartsTheCursorAtZero) {
    BaseAssetList<int> asset("levels", {10, 20, 30});
    asset.SetPointer(2);
    BaseAssetList<int> copy = asset;
    EXPECT_EQ(copy.Pointer(), 0);
    copy.Add(4);
    EXPECT_EQ(asset.Count(), 3);
    EXPECT_EQ(copy.GetListPlayer().Count(), 4);
    asset.OnEnable();
    EXPECT_EQ(asset.Current(), 10);
}

TEST(BaseAssetListTest, ReadsOutsideTheListAnswerNothing) {
    BaseAssetList<std::string> asset("words", {"a", "b", "c"});
    EXPECT_EQ(asset.Item(3), "");
    EXPECT_EQ(asset.Item(-1), "");
    EXPECT_FALSE(asset.SetItem(3, "d"));
    EXPECT_EQ(asset.GetRange(1, 2), (std::vector<std::string>{"b", "c"}));
    // A range that runs past the end gives nothing at all rather than a shortened part: 2 + 2 is
    // 4, but there are three items.
    EXPECT_TRUE(asset.GetRange(2, 2).empty());
    EXPECT_TRUE(asset.GetRange(-1, 1).empty());
    EXPECT_EQ(asset.FindAll([](const std::string& s) { return s != "b"; }),
              (std::vector<std::string>{"a", "c"}));
    // Equals asks whether it is the same vector object, so an array with equal contents does not
    // pass.
    EXPECT_TRUE(asset.Equals(asset.Items()));
    const std::vector<std::string> equalCopy = asset.ToArray();
    EXPECT_FALSE(asset.Equals(equalCopy));
    BaseAssetList<std::string> empty;
    EXPECT_EQ(empty.Current(), "");
    EXPECT_EQ(empty.Random(), "");
}

TEST(BaseAssetListTest, PeriodicListWrapsAndCountsPeriods) {
    PeriodicAssetList<int> asset("rewards", {1, 2, 3});
    asset.priod = 5;
    // Index 4 wraps to 4 % 3 = 1, the item 2. With a period of 5, number 14 lies in period 14 / 5
    // = 2 and gets item 3; number 15 opens period 3, which wraps to item 1.
    EXPECT_EQ(asset.Item(4), 2);
    EXPECT_EQ(asset.GetPeriodNumber(14), 2);
    EXPECT_EQ(asset.GetPeriod(14), 3);
    EXPECT_EQ(asset.GetPeriod(15), 1);
    // A period of 0 must not be used as a divisor; the answer is period 0.
    asset.priod = 0;
    EXPECT_EQ(asset.GetPeriodNumber(14), 0);
    PeriodicAssetList<int> empty;
    EXPECT_EQ(empty.Item(3), 0);
}

TEST(IDListTest, FiltersMatchIDsExactly) {
    IDList animals("animals", std::vector<std::string>{"cat", "dog"});
    EXPECT_TRUE(animals.IsValid("cat"));
    EXPECT_FALSE(animals.IsValid("Cat"));
    EXPECT_FALSE(animals.IsValid("ca"));

    Acceptables own;
    own.list = {Acceptable("fox", true)};
    EXPECT_TRUE(own.IsValid("fox"));
    EXPECT_FALSE(own.IsValid("cat"));
    EXPECT_TRUE(own.IsMatch("fox"));

    // The copy still has "fox" in its own list, but useIDList switches the check to idList alone,
    // so "fox" fails below.
    Acceptables viaList = own;
    viaList.useIDList = true;
    EXPECT_FALSE(viaList.IsValid("cat"));  // no list set: nothing passes
    viaList.idList = &animals;
    EXPECT_TRUE(viaList.IsValid("cat"));
    EXPECT_FALSE(viaList.IsValid("fox"));
}

}  // namespace
}  // namespace tuvelo
