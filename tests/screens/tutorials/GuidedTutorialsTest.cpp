/*
 * Checks the tutorial pieces one at a time in a bare scene, then the assembled first-visit tour of
 * the main menu. The single-piece tests fill the public fields by hand, move the clock with RunFor
 * or Frame and read back colours, flags and the application state. Where a GameManager takes part,
 * it gets a temporary data folder of its own. The tour tests start with Build, which launches the
 * menu and attaches the guide, and then act through taps at screen points, so what a tap reaches
 * depends on layout and on what lies on top.
 */
#include <gtest/gtest.h>

#include "../menus/MenuFixture.h"
#include "core/GameManager.h"
#include "match/submission/SubmitButton.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "screens/tutorials/FirstVisitGuide.h"
#include "screens/tutorials/GuideScreens.h"
#include "screens/tutorials/ViewTutorials.h"

namespace tuvelo::test {
namespace {

class GuidedTutorialsTest : public SceneTest {
protected:
    // The pages are children of the given object and share one name, so tests tell them apart by
    // their index in the vector. The vector holds plain pointers and owns nothing.
    std::vector<Image*> Pages(GameObject* parent, int count) {
        std::vector<Image*> pages;
        for (int i = 0; i < count; ++i)
            pages.push_back(scene->CreateObject("page", parent)->AddComponent<Image>());
        return pages;
    }
};

TEST_F(GuidedTutorialsTest, ThePagerMovesWithoutWrappingAndFadesOnRealTime) {
    GameObject* root = scene->CreateObject("pager");
    auto* pager = root->AddComponent<Tutorial>();
    pager->views = Pages(root, 3);
    pager->fadeDuration = 0.2f;
    // The component joined an active object before its views were filled. Switching the object off
    // and on enables it a second time, now with the pages in place, and they stay hidden until
    // Switch.
    root->SetActive(false);
    root->SetActive(true);  // takes the pages
    EXPECT_FALSE(pager->views[0]->Object().ActiveSelf());
    pager->Switch(true);
    EXPECT_TRUE(pager->CurrentView()->Object().ActiveSelf());
    // With the time scale at 0 game time stands still, so alpha can reach 1 only if the fade
    // counts real time. The 0.3 s run leaves room for the 0.2 s fade.
    scene->GetTime().timeScale = 0;
    scene->RunFor(0.3f);
    EXPECT_FLOAT_EQ(pager->CurrentView()->color.a, 1) << "fades while the game stands still";
    EXPECT_FALSE(pager->IsPreviousable());
    // Two steps forward from page 0 reach page 2, the last of three. The third call below is the
    // one that would wrap.
    pager->ChangeView(true);
    pager->ChangeView(true);
    EXPECT_EQ(pager->Pointer(), 2);
    EXPECT_FALSE(pager->IsNextable());
    Image* last = pager->ChangeView(true);
    EXPECT_EQ(last, pager->views[2]) << "the last page stays current";
    // Read before another frame runs, so the restart of the fade must happen within ChangeView
    // itself, even when the page does not change.
    EXPECT_EQ(last->color.a, 0) << "and fades out and in again";
    scene->RunFor(0.3f);
    EXPECT_FLOAT_EQ(last->color.a, 1);
}

TEST_F(GuidedTutorialsTest, TheOverlayShowsAtItsStepsAndClearsOnASubmittedWord) {
    GameObject* o = scene->CreateObject("overlay");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* layer = o->AddComponent<Image>();
    auto* hand = scene->CreateObject("hand", o)->AddComponent<Image>();
    auto* ui = o->AddComponent<TutorialUI>();
    ui->group = group;
    ui->transparentLayer = layer;
    ui->hand = hand;
    // The overlay shows at steps 2 and 5. Step 3 lies between them and serves to clear it.
    ui->pauseSteps = {2, 5};
    ui->HandleProgress(2, "tour");
    // The flag is static and so shared by overlays of other scenes too; the last check of this
    // test finds it false again.
    EXPECT_TRUE(TutorialUI::UITutorialEnable);
    EXPECT_TRUE(layer->raycastTarget);
    scene->RunFor(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    ui->HandleProgress(3, "tour");
    EXPECT_FALSE(TutorialUI::UITutorialEnable);
    EXPECT_FALSE(layer->raycastTarget) << "input goes through";
    ui->HandleProgress(5, "tour");
    // Step 5 has just put the overlay up. The submitted word alone takes it down, with no further
    // progress call.
    SubmitButton::NewWordSubmitted.Raise();
    EXPECT_FALSE(TutorialUI::UITutorialEnable);
}

TEST_F(GuidedTutorialsTest, AStepsOrderIsItsExtraDataAndDoneCanChangeTheState) {
    TempFolder folder;
    GameManager* manager = nullptr;
    TutorialEvent* step = nullptr;
    {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        step = scene->CreateObject("step")->AddComponent<TapTutorial>();
    }
    // The order is kept as the step's extra text: "7" is read as 7 and comes back from OnSave
    // unchanged.
    step->OnLoad("7");
    EXPECT_EQ(step->Order(), 7);
    EXPECT_EQ(step->OnSave(), "7");
    // A text that is no number resets the order to 0; the 7 from before is not kept.
    step->OnLoad("seven");
    EXPECT_EQ(step->Order(), 0);
    int done = 0;
    // The handler holds a reference to done, which is declared first and therefore outlives the
    // subscription.
    Subscription sub = TutorialEvent::OnEventDone.Subscribe([&](TutorialEvent&) { ++done; });
    // With this flag on, Done moves the manager to the step's own state besides raising the event.
    // The step was never handed the manager.
    step->ChangeStateAfter = true;
    step->state = AppState::SETTINGS;
    step->Done();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager->State, AppState::SETTINGS);
}

TEST_F(GuidedTutorialsTest, TheControllerSwitchesOnceInTheFrameOfTheStateWithNoDelay) {
    TempFolder folder;
    GameManager* manager = nullptr;
    {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        auto* controller = scene->CreateObject("c")->AddComponent<TutorialController>();
        // currentState is the state the controller waits for, and state is the one it then
        // switches to.
        controller->currentState = AppState::MAIN_MENU;
        controller->state = AppState::SETTINGS;
        controller->frameCountDelay = 0;
    }
    Frame();
    manager->ChangeStateTo(AppState::MAIN_MENU);
    // No frame runs between the change and this check, so with a delay of 0 the switch has to
    // happen inside ChangeStateTo.
    EXPECT_EQ(manager->State, AppState::SETTINGS);
    // Entering the awaited state a second time must have no effect. The frame after it gives a
    // late switch the chance to show itself.
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU) << "never again";
}

TEST_F(GuidedTutorialsTest, ASwipeGuideHidesInEveryStateButPlay) {
    TempFolder folder;
    GameManager* manager = nullptr;
    Image* picture = nullptr;
    {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* root = scene->CreateObject("swipe");
        GameObject* path = scene->CreateObject("path", root);
        scene->CreateObject("a", path)->GetTransform().SetLocalPosition({0, 0, 0});
        scene->CreateObject("b", path)->GetTransform().SetLocalPosition({100, 0, 0});
        GameObject* hand = scene->CreateObject("hand", root);
        picture = hand->AddComponent<Image>();
        auto* swipe = root->AddComponent<SwipeTutorial>();
        // The guide gets only the parent; its children a and b mark a path from x = 0 to x = 100.
        swipe->wayPointParent = &path->GetTransform();
        swipe->hand = &hand->GetTransform();
    }
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(0.6f);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    // PAUSE stands for the states other than PLAY. The hand fades rather than vanishing at once,
    // so its alpha is read after 0.6 s.
    manager->ChangeStateTo(AppState::PAUSE);
    scene->RunFor(0.6f);
    EXPECT_FLOAT_EQ(picture->color.a, 0);
}

/// The main menu's first-visit tour on the assembled screens.
class MainMenuGuideTest : public MenuTest {
protected:
    // A fatal assertion leaves only the function it stands in. Launch is wrapped here, and Build
    // in the tests, so that a failed start ends the test before the null guide is used.
    void Build() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        guide = BuildFirstVisitGuide(*scene, menus.mainMenu, MainMenuGuide(), &store, &sprites);
        ASSERT_NE(guide, nullptr);
        Frame();
    }
    // Taps the centre of the button, taken as the midpoint of two opposite corners: (10, 20) and
    // (30, 60) give (20, 40). The button is looked up anew for each tap.
    void TapNext() {
        GameObject* next = guide->overlay->Object().FindChild("Guide Next");
        const UiQuad q = next->GetComponent<RectTransform>()->ScreenCorners();
        TapAt((q[0] + q[2]) * 0.5f);
    }
    /// Whether a shade of the tour dims this point of the screen.
    bool Dimmed(Vector2 point) const {
        // The light on a target is a gap between the shades, so a point is lit when it lies in
        // none of their quads.
        for (const RectTransform* shade : guide->shades) {
            if (QuadContains(shade->ScreenCorners(), point))
                return true;
        }
        return false;
    }
    Vector2 Middle(const std::string& widget) const {
        const UiQuad q = menus.mainMenu.Get<RectTransform>(widget)->ScreenCorners();
        return (q[0] + q[2]) * 0.5f;
    }
    // Null until Build has succeeded; the fixture does not delete it.
    FirstVisitGuide* guide = nullptr;
};

TEST_F(MainMenuGuideTest, TheFirstVisitToursTheMenuOnceAndBlocksTheStartTap) {
    ASSERT_NO_FATAL_FAILURE(Build());
    ASSERT_TRUE(guide->Showing());
    TapAt(kOpenScene);
    // Leaves a tap that slipped through a full second to change the state before the check.
    scene->RunFor(1.0f);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU) << "the tour takes the tap";
    const UiQuad coins = menus.mainMenu.Get<RectTransform>("Coins")->ScreenCorners();
    const Vector2 hand = guide->handRect->ScreenPosition();
    EXPECT_NEAR(hand.x, (coins[0].x + coins[2].x) / 2, 2);
    // Screen y grows upwards, so a hand below the coins has a smaller y than their lower corner.
    EXPECT_LT(hand.y, coins[0].y) << "just below the coins";
    // Three taps lead from page 0 to page 3, the last, where the button's label changes. The
    // fourth tap closes the tour.
    for (int page = 0; page < 3; ++page)
        TapNext();
    EXPECT_EQ(guide->nextLabel->text, "Got it");
    TapNext();
    EXPECT_FALSE(guide->Showing());
    // Finishing the tour leaves this note in the settings store, the mark of a player who has seen
    // it.
    EXPECT_EQ(store.GetString("guide seen main menu", ""), "yes");
    StartLevel();
    EXPECT_EQ(manager->State, AppState::PLAY);
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    EXPECT_FALSE(guide->Showing()) << "never again";
}

TEST_F(MainMenuGuideTest, TheDimCoversEveryWidgetButThePagesTargetAndDrawsOverTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_FALSE(Dimmed(Middle("Coins"))) << "the first page's target stays lit";
    EXPECT_TRUE(Dimmed(Middle("Hearts")));
    EXPECT_TRUE(Dimmed(Middle("Settings")));
    // Drawn after every widget of the screen, whatever the screen builds later.
    const std::vector<Graphic*> order = UiHitTest::DrawOrder(*scene);
    // Iterators into the same vector compare by position, so a smaller one means a graphic drawn
    // earlier and lying underneath.
    const auto at = [&](const Graphic* g) { return std::find(order.begin(), order.end(), g); };
    const auto* shade = guide->shades[0]->Object().GetComponent<Image>();
    EXPECT_LT(at(menus.mainMenu.Get<Image>("Settings")), at(shade));
    TapNext();
    EXPECT_FALSE(Dimmed(Middle("Hearts"))) << "the light follows the page";
    EXPECT_TRUE(Dimmed(Middle("Coins")));
    // A target the screen hides gets no light and no hand.
    menus.mainMenu.Find("Settings")->SetActive(false);
    TapNext();
    EXPECT_TRUE(Dimmed(Middle("Hearts")));
    scene->RunFor(0.5f);
    EXPECT_LT(guide->hand->handImage->color.a, 0.05f) << "the hand fades away";
    TapNext();
    EXPECT_TRUE(Dimmed(Middle("Coins"))) << "a page without a target dims the whole screen";
    EXPECT_TRUE(Dimmed(Middle("Hearts")));
    // The shades cover the whole screen on this page, but they are see-through and so must not
    // count as hiding the world behind them.
    EXPECT_FALSE(UiHitTest::HidesWorld(UiHitTest::DrawList(*scene),
                                       static_cast<float>(input->ScreenWidth()),
                                       static_cast<float>(input->ScreenHeight())))
        << "the dimmed box still shows through";
}

TEST_F(MainMenuGuideTest, LeavingBeforeTheEndBringsTheTourBackNextVisit) {
    ASSERT_NO_FATAL_FAILURE(Build());
    // Goes on to the second page first, so that a return to page 0 can be told from a tour that
    // merely stayed where it was.
    TapNext();
    manager->ChangeStateTo(AppState::SETTINGS);
    // The guide gets a frame in the other state before the menu returns, so it meets two separate
    // changes.
    Frame();
    manager->ChangeStateTo(AppState::MAIN_MENU);
    Frame();
    EXPECT_TRUE(guide->Showing());
    EXPECT_EQ(guide->pages->Pointer(), 0) << "from its first page";
}

}  // namespace
}  // namespace tuvelo::test
