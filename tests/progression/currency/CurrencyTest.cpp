/*
 * Covers the ways coins and other counters change hands: GameCurrencyUser and BuyByCoin take a
 * price from the notepad and may add goods to it, while Shop pays out for watched ads. A single
 * notepad serves as purse and as store of goods, so each test sets balances, makes one or more
 * calls and reads the counters back. Sounds, bus messages and notepad broadcasts are checked as
 * the visible side effects.
 */
#include <gtest/gtest.h>

#include "core/BroadCast.h"
#include "progression/EconomyFixture.h"
#include "progression/currency/GameCurrencyUser.h"
#include "progression/currency/Shop.h"

namespace tuvelo::test {
namespace {

class CurrencyTest : public EconomyTest {
protected:
    // Sells one heart. `bought` is left for the test to set, since it decides whether the heart is
    // added at all.
    GameCurrencyUser* MakeUser(int price) {
        auto* user = scene->CreateObject("Buy")->AddComponent<GameCurrencyUser>();
        user->currencyNotepad = &notepad;
        user->price = price;
        user->boughtNotepad = &notepad;
        user->boughtID = "hearts";
        user->amount = 1;
        user->onSuccessMessage = "bought a heart";
        return user;
    }
    // Sells three stars for coins.
    BuyByCoin* MakeBuyer(int price) {
        auto* buyer = scene->CreateObject("Buy By Coin")->AddComponent<BuyByCoin>();
        buyer->infoCenter = &notepad;
        buyer->key = "coins";
        buyer->itemNotepad = &notepad;
        buyer->buyItemKey = "stars";
        buyer->buyPrice = price;
        buyer->buyCount = 3;
        return buyer;
    }
};

TEST_F(CurrencyTest, UseBudgetPaysTheWholeBalanceAndReportsOnTheBus) {
    std::vector<std::string> reports;
    const Subscription sub = BroadCast::Handle.Subscribe([&](const Message& m) {
        // Other titles may travel on the same bus, so only the currency report is collected.
        if (m.Title() == "using game currency report")
            reports.push_back(m.Description());
    });
    SetNote("coins", 50);
    SetNote("hearts", 2);
    GameCurrencyUser* user = MakeUser(50);
    user->bought = true;
    EXPECT_TRUE(user->UseBudget());
    // A balance equal to the price is enough: 50 - 50 leaves 0, and the hearts go from 2 to 3.
    EXPECT_EQ(NoteInt("coins"), 0);
    EXPECT_EQ(NoteInt("hearts"), 3);
    EXPECT_EQ(reports, std::vector<std::string>{"bought a heart"});
    // Without `bought` only the price goes, and the report still comes.
    SetNote("coins", 70);
    user->bought = false;
    EXPECT_TRUE(user->UseBudget());
    // 70 - 50 leaves 20.
    EXPECT_EQ(NoteInt("coins"), 20);
    EXPECT_EQ(NoteInt("hearts"), 3);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CurrencyTest, AShortBalanceIsRefusedWithItsSoundAndChangesNothing) {
    // One coin below the price, the closest balance that must still be refused.
    SetNote("coins", 49);
    GameCurrencyUser* user = MakeUser(50);
    user->bought = true;
    EXPECT_FALSE(user->UseBudget());
    BuyByCoin* buyer = MakeBuyer(50);
    EXPECT_FALSE(buyer->Buy());
    EXPECT_EQ(NoteInt("coins"), 49);
    EXPECT_EQ(NoteInt("hearts"), 5);
    EXPECT_EQ(NoteInt("stars"), 0);
    // The two refusals sound different: "Faild" comes from UseBudget and "Obstacle" from Buy.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Faild", "Obstacle"}));
}

TEST_F(CurrencyTest, BuyTakesThePriceAndAddsTheCount) {
    SetNote("coins", 50);
    EXPECT_TRUE(MakeBuyer(50)->Buy());
    EXPECT_EQ(NoteInt("coins"), 0);
    EXPECT_EQ(NoteInt("stars"), 3);
    // A purchase that succeeds plays this one sound and nothing else.
    EXPECT_EQ(sounds, std::vector<std::string>{"Get Coins"});
}

TEST_F(CurrencyTest, TheShopPaysEachRewardedAdAndKeepsHeartsAtFive) {
    auto* shop = scene->CreateObject("Shop")->AddComponent<Shop>();
    shop->notepad = &notepad;
    std::vector<std::string> announced;
    const Subscription sub =
        Notepad::Broadcast.Subscribe([&](const Note& n) { announced.push_back(n.Title()); });
    // The heart is lost at the limit of 5, yet the hearts note is still announced, as the list
    // below shows.
    shop->HandleWatchComplete("get more heart");  // at 5 hearts: lost
    EXPECT_EQ(NoteInt("hearts"), 5);
    shop->HandleWatchComplete("get more coin");
    shop->HandleWatchComplete("get more star");
    // Not a reward of the shop: no counter changes and nothing is announced.
    shop->HandleWatchComplete("continue");
    shop->HandleWatchComplete("");
    EXPECT_EQ(NoteInt("coins"), 10);
    EXPECT_EQ(NoteInt("stars"), 100);
    EXPECT_EQ(announced, (std::vector<std::string>{"hearts", "coins", "stars"}));
    SetNote("hearts", 3);
    // Adds one heart, as there is room below the limit.
    shop->Test();
    EXPECT_EQ(NoteInt("hearts"), 4);
}

}  // namespace
}  // namespace tuvelo::test
