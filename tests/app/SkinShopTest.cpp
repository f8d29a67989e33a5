/*
 * Buys, previews and pages through skins in the assembled game, mostly by tapping the shop's
 * buttons, and checks the saved money, the owned skins and what the scene then shows. Launch
 * brings the game to its main menu with a chosen sum, OpenTheShop goes on to a tab, and the tests
 * tap from there. Launching again on the same folder shows what was really saved. Button places
 * are numbered from 1 while the skins in a list are indexed from 0, so "Place 2" is Skins()[1].
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "ads/AdScreen.h"
#include "ads/AdService.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameState.h"
#include "effects/rewards/Confetti.h"
#include "match/motion/TileAppearanceController.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParticles.h"
#include "screens/shop/ChangeSkinUI.h"
#include "screens/shop/SkinShopParts.h"
#include "screens/switcher/ErrorUI.h"
#include "skins/SkinList.h"
#include "support/ReturningPlayer.h"

namespace tuvelo {
namespace {

/// The assembled game on a folder of its own, past the tutorial, driven by taps on the skin
/// shop's buttons as a finger would make them.
class SkinShopTest : public ::testing::Test {
protected:
    ~SkinShopTest() override {
        // As the game may still use static state while it is torn down, the reset comes second.
        game.reset();
        Statics::ResetAll();
    }

    // A money of -1 leaves the saved sum alone, which a relaunch needs to see what a purchase
    // left; 0 is a real sum and is written.
    void Launch(int money = -1) {
        game.reset();
        Statics::ResetAll();
        Random::Seed(3);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        // Ads from the test network in memory, never from a server that happens to listen.
        test::SetReturningPlayer(*services.settings);
        // Chosen before Create, which takes the services over.
        ChooseAdNetwork(std::string("fill"), services);  // every ad loads and shows
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 20));
        for (int i = 0; i < 60; ++i)
            Frame();  // the menu fades in
        if (money >= 0) {
            // Set on the running game once it has reached the menu, then saved so that the next
            // launch on this folder finds it too.
            Saved().Money = money;
            Saved().Save();
        }
    }
    // Takes the list's name and adds " Tab" for the button: "Tiles" taps "Tiles Tab". The shop
    // must be open before the tab can be found.
    void OpenTheShop(const std::string& tab) {
        Tap("Skins");
        ASSERT_TRUE(RunUntil([this] { return State() == AppState::CHANGE_SKIN; }, 2));
        Tap(tab + " Tab");
    }

    void Frame() { test::Frame(*game); }
    AppState State() { return game->Parts().gameManager->State; }
    GameState& Saved() { return game->Parts().gameManager->GetGameState(); }
    SkinList& List(const std::string& skinId) { return *game->Assets().skins->Item(skinId); }
    ChangeSkinUI& Shop() { return *game->Parts().skinShop->ui; }
    /// Real seconds: an ad on screen stops game time.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        return test::RunUntil(*game, done, seconds, test::Clock::Real);
    }
    // Names such as "Close" occur on more than one screen, so a parent can be given to pick the
    // right one. The extra frame lets the screen show the result of the click.
    void Tap(const std::string& name, const std::string& parent = "") {
        test::TapButton(*game, name, parent);
        Frame();
    }
    TempFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(SkinShopTest, ABoughtSkinIsPaidOwnedInUseAndStillSoAfterARestart) {
    Launch(150);
    OpenTheShop("Tiles");
    EXPECT_EQ(Shop().moneyText->text, "150");
    Tap("Place 2");  // Mint, 120
    EXPECT_EQ(Shop().buyLabel->text, "Buy ● 120");
    Tap("Buy");

    // 150 less the price of 120.
    EXPECT_EQ(Saved().Money, 30);
    EXPECT_EQ(Shop().moneyText->text, "30");
    EXPECT_TRUE(List("Tiles").Skins()[1].AbleToUse);
    Tap("Close");
    EXPECT_EQ(State(), AppState::MAIN_MENU);

    // The first game is gone here, so the checks below read what a new one loaded from the folder.
    Launch();
    const SkinList& tiles = List("Tiles");
    EXPECT_TRUE(tiles.Skins()[1].AbleToUse);
    EXPECT_EQ(tiles.Player().Pointer(), 1);
    EXPECT_EQ(Saved().Money, 30);
    // The tiles of the new field rest in the colour bought.
    const Color mint = tiles.Skins()[1].Material()->GetColor();
    for (auto* looks : game->GetScene().FindObjectsOfType<TileAppearanceController>(true))
        EXPECT_EQ(looks->deselectColor, mint);
}

TEST_F(SkinShopTest, AFaceTextureDressesTheTilesOfThisFieldAndOfEveryNextOne) {
    Launch(1000);
    OpenTheShop("Tiles");
    const SkinList& tiles = List("Tiles");
    const int birch = tiles.FindIndex([](const Skin& s) { return s.ID == "Birch"; });
    // Nine places fill a page, so index 9 is the first on the second page, where a tap on the
    // first page's places cannot reach it; that is why the skin is chosen by index.
    ASSERT_GE(birch, 9) << "on the second page";
    Shop().Choose(birch);  // as its place's click does
    Tap("Buy");
    ASSERT_TRUE(tiles.Skins()[static_cast<std::size_t>(birch)].AbleToUse);
    // Kept as a copy of the name, for comparing with the tiles of two different fields.
    const std::string texture =
        tiles.Skins()[static_cast<std::size_t>(birch)].Material()->mainTexture;
    ASSERT_FALSE(texture.empty());
    Tap("Close");

    // Asks for at least one tile before it compares, since a loop over none would pass without
    // checking anything.
    const auto expectBirch = [&](const char* when) {
        const auto all = game->GetScene().FindObjectsOfType<TileAppearanceController>(true);
        ASSERT_FALSE(all.empty()) << when;
        for (auto* looks : all)
            EXPECT_EQ(looks->renderer->SharedMaterial()->mainTexture, texture) << when;
    };
    expectBirch("this field");
    game->Parts().gameManager->ChangeStateTo(AppState::LOAD);  // the next field
    // The reload ends in the main menu, and by then the new field's tiles are in the scene.
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 5));
    expectBirch("the next field");
}

TEST_F(SkinShopTest, TheEffectsLookChosenColoursTheConfettiOfAWin) {
    Launch(1000);
    OpenTheShop("Effects");
    Tap("Place 2");  // Ice
    Tap("Buy");
    const Skin& ice = List("Effects").Skins()[1];
    ASSERT_EQ(ice.ID, "Ice");
    ASSERT_TRUE(ice.AbleToUse);
    Tap("Close");

    const std::vector<Color> palette = ParticleColors(*ice.Material());
    BroadCast::BroadcastMessage("play confetti", "");  // as the win screen sends it
    // The burst needs some frames to give out its pieces before they can be counted.
    for (int i = 0; i < 10; ++i)
        Frame();
    int pieces = 0;
    for (UiParticles* burst :
         game->Parts().economy->confetti->Object().GetComponentsInChildren<UiParticles>()) {
        for (const UiParticles::Particle& p : burst->Particles()) {
            ++pieces;
            // Each piece may take any one of the colours derived from the skin's material, so
            // membership is checked and not one fixed colour.
            EXPECT_NE(std::find(palette.begin(), palette.end(), p.color), palette.end());
        }
    }
    // Also makes sure that the loop above had pieces to look at.
    EXPECT_GT(pieces, 50);
}

TEST_F(SkinShopTest, APreviewIsShownAndClosingPutsBackTheSkinInUse) {
    Launch(0);
    GameState& saved = Saved();
    Tap("Skins");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::CHANGE_SKIN; }, 2));
    Tap("Background Tab");
    Tap("Place 3");  // Plum, not owned
    const Color plum = List("Background").Skins()[2].Color();
    EXPECT_EQ(game->Parts().match.camera->backgroundColor, plum);
    // The button can be pressed even with no money at all; the refusal comes as a message after
    // the tap, not as a greyed button.
    EXPECT_TRUE(Shop().buyButton->interactable);

    Tap("Close");
    EXPECT_EQ(State(), AppState::MAIN_MENU);
    // The pointer marks the skin in use. The preview changed only the camera's colour, so closing
    // has index 0 to go back to.
    EXPECT_EQ(List("Background").Player().Pointer(), 0);
    EXPECT_EQ(game->Parts().match.camera->backgroundColor, List("Background").Skins()[0].Color());
    EXPECT_EQ(saved.CurrentSkins, "0.0.0.0");
}

// Mint costs 120, so 100 coins are 20 short: the tap must leave both the money and the ownership
// as they were.
TEST_F(SkinShopTest, TooLittleMoneyBuysNothingAndSaysWhy) {
    Launch(100);
    OpenTheShop("Tiles");
    Tap("Place 2");
    Tap("Buy");
    EXPECT_EQ(Saved().Money, 100);
    EXPECT_FALSE(List("Tiles").Skins()[1].AbleToUse);
    EXPECT_EQ(Shop().message->text, "Not enough coins: you have 100");
}

TEST_F(SkinShopTest, NineSkinsAPageEachShownOnce) {
    Launch();
    OpenTheShop("Tiles");  // thirteen skins
    ASSERT_EQ(List("Tiles").Count(), 13);
    ScrollSnap& pages = *Shop().carousel;
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(Shop().pagination->Count(), 2);
    auto* second = pages.Page(1)->GetComponent<ChangeSkinPanel>();
    // Thirteen skins at nine a page leave 13 - 9 = 4 for the second.
    EXPECT_EQ(second->Count() - second->Capacity(), 4);
    // A place's OnCallID is the skin's index in the whole list, not on its page: on the second
    // page place 0 is 9 and place 3 is 12.
    EXPECT_EQ(second->Place(0)->OnCallID, 9);
    EXPECT_EQ(second->Place(3)->OnCallID, 12);

    // A finger drawn to the left turns to the second page, and the dots and arrows follow.
    const UiQuad c = pages.Object().GetComponent<RectTransform>()->ScreenCorners();
    // Starts 100 to the right of the centre and ends 250 further left, at 150 left of it. The same
    // finger number has to be used from Down to Up.
    const Vector2 from = (c[0] + c[2]) * 0.5f + Vector2{100, 0};
    Input& input = *game->Parts().input;
    input.FeedTouch(4, TouchAction::Down, from);
    for (int i = 1; i <= 10; ++i) {
        // A frame between the moves makes the drag ten steps of 25, as a real finger's would be,
        // and not one jump.
        Frame();
        input.FeedTouch(4, TouchAction::Move, from - Vector2{25.0f * i, 0});
    }
    // The last move is handled before the finger lifts at that same point.
    Frame();
    input.FeedTouch(4, TouchAction::Up, from - Vector2{250, 0});
    // Time for the carousel to glide to the page and come to rest.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(pages.CurrentPage(), 1);
    // On the last page there is nothing further to turn to, so only the arrow back remains.
    EXPECT_FALSE(Shop().nextArrow->ActiveSelf());
    EXPECT_TRUE(Shop().previousArrow->ActiveSelf());

    // Changing the tab from the second page to a list that fills only one has to drop the page and
    // its dot.
    Tap("Box Tab");  // five skins
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(Shop().pagination->Count(), 1);
}

TEST_F(SkinShopTest, TheAdButtonPaysThreeHundredOfTheSavedMoneyAndComesBackAfterAProblem) {
    Launch(10);
    // The notepad's coins and the saved Money are separate sums; the ad pays into the second, and
    // this one must come out unchanged.
    const std::string coinsBefore = game->Parts().mainNotepad->GetMessage("coins", "");
    OpenTheShop("Tiles");
    ASSERT_TRUE(RunUntil([this] { return Shop().getMoreCoinButton->IsInteractable(); }, 5))
        << "usable once its ad has loaded";
    Tap("More Coins");
    EXPECT_FALSE(Shop().getMoreCoinButton->Object().ActiveSelf());  // while its ad is on
    // The house video, watched to the end of its countdown and closed.
    ASSERT_TRUE(
        RunUntil([this] { return game->Parts().ads->adScreen->closeControl->ActiveSelf(); }, 10));
    // The shop has a "Close" of its own, so the ad screen's is named by its parent.
    Tap("Close", "Full Screen");
    // 10 + 300. The pay comes some frames after the close, hence the wait.
    ASSERT_TRUE(RunUntil([this] { return Saved().Money == 310; }, 5));
    EXPECT_EQ(Shop().moneyText->text, "310");
    EXPECT_EQ(game->Parts().mainNotepad->GetMessage("coins", ""), coinsBefore);
    EXPECT_TRUE(RunUntil([this] { return Shop().getMoreCoinButton->Object().ActiveSelf(); }, 5));
    // A finished ad of another placement is reported to the shop as well; it must pay nothing
    // here.
    Shop().HandleAdCompleteWatch("get more heart");
    EXPECT_EQ(Saved().Money, 310);

    Shop().getMoreCoinButton->Object().SetActive(false);  // as while its ad is on
    Shop().OnAdProblem("interstitial");  // another placement's failure is not this screen's
    EXPECT_EQ(State(), AppState::CHANGE_SKIN);
    // The shop's own placement opens the error dialog, while the one above left the state alone.
    Shop().OnAdProblem("get more coin");  // the network service names the placement
    EXPECT_EQ(State(), AppState::ERROR);
    for (int i = 0; i < 60; ++i)
        Frame();  // the dialog pops in
    EXPECT_EQ(game->Parts().screens->errorUI->errorText->text, AdService::errorMessage);
    Tap("Close", "Default Panel");
    // Hidden by hand above, the button has to be back once the dialog is closed, or the player
    // could not try another ad.
    EXPECT_TRUE(Shop().getMoreCoinButton->Object().ActiveSelf());
}

}  // namespace
}  // namespace tuvelo
