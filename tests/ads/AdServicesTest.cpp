/*
 * Checks that a list of ad services accepts two with the same ID, keeps them in the order added
 * and finds the earlier one by ID.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdServices.h"

namespace tuvelo::test {
namespace {

TEST(AdServicesTest, FindsTheFirstServiceOfAnIdAndListsIdsInOrder) {
    AdServices services("ad services");
    auto first = MakeVirtualService("b");
    services.Add(first);
    services.Add(MakeVirtualService("a"));
    services.Add(MakeVirtualService("b"));
    EXPECT_EQ(services.Item("b"), first.get());
    // An unknown ID gives null, not some other service.
    EXPECT_EQ(services.Item("c"), nullptr);
    EXPECT_EQ(services.GetIDs(), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(services.Item(1)->ID(), "a") << "by position too";
}

}  // namespace
}  // namespace tuvelo::test
