#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TutorialTestScene.h"
#include "core/GameManager.h"
#include "match/field/Generator.h"
#include "match/motion/TileAppearanceController.h"
#include "match/tutorial/MatchTutorial.h"
#include "match/tutorial/TutorialTile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace tuvelo::test {
namespace {

/// Within a few pixels: the hand's moves ease in, so this many frames later it has arrived.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 2.0f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2.0f) << what;
}

using MatchTutorialTest = TutorialSceneTest;

TEST_F(MatchTutorialTest, FirstLaunchEntersTheTutorialInsteadOfAField) {
    EXPECT_EQ(match->Manager().State, AppState::TUTORIAL);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(match->FieldTiles().empty());
    EXPECT_EQ(Tutorial()->ActionCount(), 0);
    EXPECT_EQ(MatchTutorial::UserChoose, TutorialUserChoose::UserIgnored);
    // Thirteen tutorial tiles and nothing else in the field.
    EXPECT_EQ(Tile::GetCurrentActiveTiles().size(), 13u);
    for (Tile* tile : Tile::GetCurrentActiveTiles())
        EXPECT_NE(dynamic_cast<TutorialTile*>(tile), nullptr) << tile->Object().Name();
}

TEST_F(MatchTutorialTest, FollowingTheHandPlaysTheWholeScriptAndStoresTheCompletion) {
    // Step 0: the hand fades in, the first message slides in, and the hand taps S, U, N.
    RunFor(3.2f);
    const auto& watch = *Tutorial()->tileLists[0].position;
    EXPECT_EQ(Tutorial()->handImage->color.a, 1.0f);
    RunFor(2.3f);
    EXPECT_EQ(Word(PlayerHolder()), "sun");
    EXPECT_EQ(Tutorial()->ActionCount(), 1);
    ExpectNear(Tutorial()->messageContainer->ScreenPosition(), watch.ScreenPosition(), "panel");
    EXPECT_GE(match->Plays("typing"), 1u);

    // Step 1: after 3 s the hand goes to the submit button; tapping it scores SUN.
    RunFor(4.6f);
    ExpectNear(HandRect().ScreenPosition(), Tutorial()->handSubmitPlace->ScreenPosition(),
               "hand at the submit button");
    // Beside the button, pointing at it: the hand covers none of the label.
    const UiQuad hand = HandRect().ScreenCorners();
    const UiQuad label =
        GetScene().FindByName("Label")->GetComponent<RectTransform>()->ScreenCorners();
    float handLeft = 1e9f, labelRight = -1e9f;
    for (int i = 0; i < 4; ++i) {
        handLeft = std::min(handLeft, hand[static_cast<std::size_t>(i)].x);
        labelRight = std::max(labelRight, label[static_cast<std::size_t>(i)].x);
    }
    EXPECT_GE(handLeft, labelRight) << "the hand lies right of the submit label";
    TapSubmit();
    EXPECT_EQ(Tutorial()->ActionCount(), 2);
    EXPECT_TRUE(PlayerHolder().list.empty());
    EXPECT_EQ(playerScore->Value, 50);
    // "That is a word!" leaves with its step.
    RunFor(1.1f);
    EXPECT_EQ(Tutorial()->messageContainer->Object().GetComponent<Image>()->color.a, 0.0f);

    // Steps 2 and 3: the hand shows S, T, A, R, X one after another; each tap follows it.
    FollowTheHandThroughTheSecondWord();
    EXPECT_EQ(Word(PlayerHolder()), "starx");
    EXPECT_EQ(Tutorial()->ActionCount(), 4);

    // Step 4: two seconds later the hand points at the X in the holder; tapping takes it back.
    RunFor(2.6f);
    Tile* x = ListTile(2, 4);
    ExpectNear(HandRect().ScreenPosition(), Tutorial()->HandPointFor(*x), "hand on the X");
    Tap(*x);
    EXPECT_EQ(Tutorial()->ActionCount(), 5);
    EXPECT_EQ(Word(PlayerHolder()), "star");

    // Step 5: the submit button takes input again; STAR scores 80.
    RunFor(1.7f);
    TapSubmit();
    EXPECT_EQ(Tutorial()->ActionCount(), 6);
    EXPECT_EQ(playerScore->Value, 130);
    EXPECT_NE(match->settings.GetString("tutorial completed", "no"), "yes");

    // Step 6: the rival takes D, O, G half a second apart and submits them 7 s later.
    RunFor(4.2f);
    EXPECT_EQ(Word(AiHolder()), "dog");
    EXPECT_TRUE(aiScore->canvas->ActiveSelf());
    RunFor(7.0f);
    EXPECT_TRUE(AiHolder().list.empty());
    EXPECT_EQ(aiScore->Value, 50);
    EXPECT_EQ(match->settings.GetString("tutorial completed", "no"), "yes");
    // What is left (X and the spares) spells nothing, so the match ends as any match does.
    RunFor(0.6f);
    EXPECT_EQ(match->Manager().State, AppState::WIN);
    EXPECT_EQ(Score::GetWinnerID(), "player score");

    // Until the next LOAD removes it the tutorial's overlay is still there, under the screens:
    // the end screens' buttons over its submit button take the taps.
    int clicks = 0;
    {
        Scene::Build build(GetScene());
        GameObject* screen = GetScene().CreateObject("End Menu Screen");
        screen->AddComponent<Canvas>();
        screen->AddComponent<RectTransform>();
        GameObject* next = GetScene().CreateObject("Next Level", screen);
        auto* rect = next->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = {0, 70};
        rect->sizeDelta = {380, 96};
        next->AddComponent<Image>();
        next->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    }
    TapSubmit();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MatchTutorialTest, YourTurnStandsOnTheFieldUntilTheFirstTap) {
    RunFor(10.1f);  // the hand spells SUN and goes to the submit button
    TapSubmit();
    ASSERT_EQ(Tutorial()->ActionCount(), 2);
    RunFor(3.0f + 1.6f);  // the step's wait, then the card fades in and slides to its place
    const Image& card = *Tutorial()->messageContainer->Object().GetComponent<Image>();
    EXPECT_EQ(card.sprite, Tutorial()->messageList[2]);
    EXPECT_EQ(card.color.a, 1.0f);
    ExpectNear(Tutorial()->messageContainer->ScreenPosition(),
               Tutorial()->tileLists[1].position->ScreenPosition(), "the your-turn card");
}

TEST_F(MatchTutorialTest, TheNextLoadRemovesTheTutorialAndBuildsARealField) {
    match->settings.SetString("tutorial completed", "yes");
    match->Enter(AppState::LOAD);
    EXPECT_EQ(match->Manager().State, AppState::MAIN_MENU);
    match->Frame();
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(GetScene().FindByName("Tutorial"), nullptr);
    EXPECT_FALSE(match->FieldTiles().empty());
    for (Tile* tile : Tile::GetCurrentActiveTiles())
        EXPECT_EQ(dynamic_cast<TutorialTile*>(tile), nullptr) << tile->Object().Name();
    EXPECT_EQ(MatchTutorial::SpecificChoosableTile, nullptr);
}

TEST_F(MatchTutorialTest, ALoadBeforeTheEndStartsTheTutorialAfresh) {
    RunToFirstSubmit();
    match->Enter(AppState::LOAD);
    EXPECT_EQ(match->Manager().State, AppState::TUTORIAL);
    match->Frame();
    const auto tutorials = GetScene().FindObjectsOfType<MatchTutorial>();
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials[0]->ActionCount(), 0);
    EXPECT_TRUE(PlayerHolder().list.empty());
    EXPECT_EQ(Tile::GetCurrentActiveTiles().size(), 13u);
}

TEST_F(MatchTutorialTest, OnlyTheShownTileCanBeChosen) {
    RunToFirstSubmit();
    TapSubmit();
    RunFor(3.6f);
    ASSERT_EQ(MatchTutorial::UserChoose, TutorialUserChoose::SpecificTileAllowed);
    ASSERT_EQ(MatchTutorial::SpecificChoosableTile, ListTile(2, 0));
    // Another letter of the same word, a spare and the rival's tile all stay where they are.
    for (Tile* other : {ListTile(2, 1), ListTile(1, 0), ListTile(3, 0)}) {
        Tap(*other);
        EXPECT_EQ(other->State(), TileState::Selectable) << other->Object().Name();
        EXPECT_FALSE(other->InList());
    }
    // Each wrong tap nudges the hand, with the refusal sound; it comes back to point up.
    EXPECT_GE(match->Plays("Obstacle"), 1u);
    RunFor(MatchTutorial::kNudgeSeconds / 4);
    EXPECT_GT(std::abs(Tutorial()->handImage->GetTransform().LocalEulerAngles().z), 1.0f);
    RunFor(MatchTutorial::kNudgeSeconds);
    EXPECT_NEAR(Tutorial()->handImage->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(PlayerHolder().list.empty());
    EXPECT_EQ(Tutorial()->ActionCount(), 2);
    Tap(*ListTile(2, 0));
    EXPECT_EQ(Word(PlayerHolder()), "s");
    EXPECT_EQ(Tutorial()->ActionCount(), 3);
    RunFor(0.6f);
    ExpectNear(HandRect().ScreenPosition(), Tutorial()->HandPointFor(*ListTile(2, 1)),
               "the hand moved on to the T");
    // The first choice parks the message: it empties and slides back above the top edge.
    RunFor(1.5f);
    ExpectNear(Tutorial()->messageContainer->anchoredPosition, Tutorial()->InitContainerPosition(),
               "parked panel");
    EXPECT_EQ(Tutorial()->messageContainer->Object().GetComponent<Image>()->sprite, nullptr);
}

TEST_F(MatchTutorialTest, SubmittingOutsideTheSubmitStepsDoesNotAdvance) {
    // Before the hand has spelled its word the button is dark: a tap does nothing.
    RunFor(3.0f);
    TapSubmit();
    EXPECT_EQ(Tutorial()->ActionCount(), 0);
    RunFor(7.1f);
    TapSubmit();
    ASSERT_EQ(Tutorial()->ActionCount(), 2);
    // While the player is led through STARX, STAR lights the button, but its group takes no
    // input until the X is back.
    RunFor(3.1f);
    for (std::size_t i = 0; i < 4; ++i) {
        RunFor(0.6f);
        Tap(*ListTile(2, i));
    }
    RunFor(0.3f);
    ASSERT_EQ(Word(PlayerHolder()), "star");
    EXPECT_FALSE(Tutorial()->submitButtonCanvasGroup->interactable);
    EXPECT_LT(Tutorial()->submitButtonCanvasGroup->alpha, 0.5f) << "locked shows dimmed";
    // The row spells STAR already: the message says the X is wanted too.
    RunFor(1.5f);
    EXPECT_EQ(Tutorial()->messageContainer->Object().GetComponent<Image>()->sprite,
              Tutorial()->messageList.at(5));
    TapSubmit();
    EXPECT_EQ(Word(PlayerHolder()), "star");
    EXPECT_EQ(Tutorial()->ActionCount(), 3);
    EXPECT_EQ(playerScore->Value, 50);
}

TEST_F(MatchTutorialTest, TheTakenBackTileGlidesHomeInHalfASecond) {
    RunToFirstSubmit();
    TapSubmit();
    FollowTheHandThroughTheSecondWord();
    RunFor(2.6f);
    auto* x = static_cast<TutorialTile*>(ListTile(2, 4));
    const Vector3 home = x->InitPosition();
    ASSERT_GT(Vector3::Distance(x->GetTransform().Position(), home), 1.0f);
    // Only the last tile shown can go back; the R before it stays in the holder.
    Tap(*ListTile(2, 3));
    EXPECT_EQ(Word(PlayerHolder()), "starx");
    EXPECT_EQ(Tutorial()->ActionCount(), 4);
    Tap(*x);
    EXPECT_FALSE(x->InList());
    EXPECT_GT(Vector3::Distance(x->GetTransform().Position(), home), 0.1f);
    RunFor(0.5f);
    const auto* looks = x->Object().GetComponent<TileAppearanceController>();
    EXPECT_EQ(looks->CurrentColor(), looks->deselectColor) << "back home without its row tint";
    EXPECT_LT(Vector3::Distance(x->GetTransform().Position(), home), 1e-3f);
    EXPECT_EQ(x->Object().Layer(), Layers::NameToLayer(Tile::kTileLayer));
}

TEST_F(MatchTutorialTest, TutorialTilesFloatWithoutPhysics) {
    std::vector<std::pair<Tile*, Vector3>> start;
    for (Tile* tile : Tile::GetCurrentActiveTiles())
        start.emplace_back(tile, tile->GetTransform().Position());
    RunFor(4.0f);  // they have popped in long ago; field tiles would have fallen by now
    for (const auto& [tile, position] : start) {
        if (tile->InList())
            continue;  // the hand has put S, U, N into the holder
        const auto* body = tile->Object().GetComponent<Rigidbody>();
        EXPECT_TRUE(body->isKinematic) << tile->Object().Name();
        EXPECT_FALSE(body->useGravity) << tile->Object().Name();
        EXPECT_LT(Vector3::Distance(tile->GetTransform().Position(), position), 1e-4f)
            << tile->Object().Name();
        EXPECT_NEAR(tile->GetTransform().LocalScale().x, 0.8f, 1e-3f) << tile->Object().Name();
    }
}

TEST(MatchTutorialWiringTest, AnUnwiredTutorialSaysWhatIsMissingAndWaits) {
    MatchScene scene;
    LogCapture log;
    auto* tutorial = scene.GetScene().CreateObject("Bare")->AddComponent<MatchTutorial>();
    EXPECT_TRUE(log.Contains("MatchTutorial 'Bare': needs a message panel"));
    scene.RunFor(10);
    EXPECT_EQ(tutorial->ActionCount(), 0);
    tutorial->HandleSubmittion();
    tutorial->HandleTileChoice(nullptr);
    EXPECT_EQ(tutorial->ActionCount(), 0);
}

TEST(TutorialUserChooseTest, GatesChoosingByTheScriptsMode) {
    // A bare tutorial tile in a holder and one in the field, with no scene around them.
    struct Case {
        TutorialUserChoose mode;
        bool shownInField, otherInField, inHolder;
    };
    const Case cases[] = {
        {TutorialUserChoose::UserIgnored, false, false, false},
        {TutorialUserChoose::UserAllowed, true, true, true},
        {TutorialUserChoose::SpecificTileAllowed, true, false, false},
        {TutorialUserChoose::UserAllowedInGround, true, true, false},
        {TutorialUserChoose::UserAllowedInHolder, false, false, true},
    };
    MatchScene scene;
    Scene& s = scene.GetScene();
    TutorialTile* shown = s.CreateObject("shown")->AddComponent<TutorialTile>();
    TutorialTile* other = s.CreateObject("other")->AddComponent<TutorialTile>();
    TutorialTile* held = s.CreateObject("held")->AddComponent<TutorialTile>();
    held->SetupTile("a");
    held->Choose("player holder");
    ASSERT_TRUE(held->InList());
    for (const Case& c : cases) {
        MatchTutorial::UserChoose = c.mode;
        MatchTutorial::SpecificChoosableTile = shown;
        EXPECT_EQ(shown->IsCorrectUserChooseState(), c.shownInField) << static_cast<int>(c.mode);
        EXPECT_EQ(other->IsCorrectUserChooseState(), c.otherInField) << static_cast<int>(c.mode);
        EXPECT_EQ(held->IsCorrectUserChooseState(), c.inHolder) << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace tuvelo::test
