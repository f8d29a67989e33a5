/*
 * Takes the help guide through its states, "true word", "submit", "more score" and "remove
 * character", by raising the broadcasts and static events it listens to and letting scene time
 * pass for the fades. The note "run tutorial" decides whether the guide runs: it starts as "true"
 * here and must be "false" once a tile has been taken back. A test that wants another value has to
 * set it before the guide is built. The events are static and outlive a single scene, so a guide
 * that stays hidden must leave no subscribers on them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/BroadCast.h"
#include "core/notepad/Notepad.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "match/tutorial/TutorialAssembly.h"
#include "match/tutorial/TutorialContent.h"
#include "match/tutorial/TutorialExecutor.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

/// The help guide built from the shipped content over a notepad kept in memory.
class TutorialExecutorTest : public SceneTest {
protected:
    TutorialExecutorTest()
        : notepad("main", {"run tutorial"}, {{"run tutorial", "true"}}, &settings) {
        notepad.Enable();
        content = LoadTutorialContent(sprites);
        // A fatal ASSERT returns from its function, which a constructor does not allow, so the
        // check here is a soft one and Build() repeats it as a fatal one before using the content.
        EXPECT_TRUE(content.has_value());
    }

    void Build() {
        ASSERT_TRUE(content.has_value());
        executor = TutorialAssembly::CreateTutorialHelp(*scene, nullptr, *content, &notepad);
        ASSERT_NE(executor, nullptr);
    }
    // Sends the holder's ID as the message text. The guide moves on for "player holder" only, so
    // the same call with "ai holder" serves as the negative case.
    static void TrueWord(const std::string& holderID) {
        BroadCast::BroadcastMessage("executive", "true word", MessageContent::Text(holderID));
    }
    // The small threshold lets the last trace of a fade count as hidden.
    bool Visible(const Image& image) const { return image.color.a > 0.01f; }

    // Must stay declared above notepad, which receives its address: members are built in this
    // order and destroyed in reverse, so the store outlives the notepad.
    MemorySettingsStore settings;
    Notepad notepad;
    SpriteRegistry sprites;
    std::optional<TutorialContent> content;
    TutorialExecutor* executor = nullptr;
};

TEST_F(TutorialExecutorTest, StaysHiddenAndDeafOnceTheNoteSaysItIsDone) {
    notepad.Add("run tutorial", "false", false);
    Build();
    EXPECT_FALSE(executor->Object().ActiveSelf());
    EXPECT_EQ(executor->tutorialState, "");
    // Nothing of it stays bound.
    EXPECT_FALSE(Tile::OnBackToChoosables.HasSubscribers());
    EXPECT_FALSE(BroadCast::Handle.HasSubscribers());
    EXPECT_FALSE(SubmitButton::NewWordSubmitted.HasSubscribers());
    // Letting a second pass shows that no blink was started either.
    scene->RunFor(1);
    EXPECT_FALSE(Visible(*executor->help1));
}

TEST_F(TutorialExecutorTest, BlinksEachHelpInTurnAndStopsAfterATileWasTakenBack) {
    Build();
    EXPECT_EQ(executor->tutorialState, "true word");
    scene->RunFor(executor->duration);
    EXPECT_TRUE(Visible(*executor->help1));
    EXPECT_FALSE(Visible(*executor->help2));

    // Another holder's word, or a submission before a word, changes nothing.
    TrueWord("ai holder");
    SubmitButton::NewWordSubmitted.Raise();
    EXPECT_EQ(executor->tutorialState, "true word");

    TrueWord("player holder");
    EXPECT_EQ(executor->tutorialState, "submit");
    EXPECT_TRUE(executor->background->raycastTarget);
    // Gives the first help time to fade out and the second to come up, with 0.1 s to spare.
    scene->RunFor(executor->duration * 2 + 0.1f);
    EXPECT_FALSE(Visible(*executor->help1));  // faded out when its blink was stopped
    EXPECT_TRUE(Visible(*executor->help2));
    EXPECT_NEAR(executor->background->color.a, executor->enableBlackTransparentColor.a, 1e-3f);

    SubmitButton::NewWordSubmitted.Raise();
    EXPECT_EQ(executor->tutorialState, "more score");
    EXPECT_FALSE(executor->background->raycastTarget);
    // Tests the delay from both sides: 0.2 s before its end the state is unchanged, and 0.4 s
    // later, 0.2 s past the end, it has moved on.
    scene->RunFor(TutorialExecutor::kRemoveCharacterDelay - 0.2f);
    EXPECT_EQ(executor->tutorialState, "more score");
    EXPECT_NEAR(executor->background->color.a, 0, 1e-3f);
    scene->RunFor(0.4f);
    EXPECT_EQ(executor->tutorialState, "remove character");
    EXPECT_TRUE(executor->tutorialTween.IsActive());

    // The event carries a null tile here, so the guide has to finish on the event alone, without
    // reading the tile.
    Tile::OnBackToChoosables.Raise(nullptr);
    EXPECT_FALSE(executor->tutorialTween.IsActive());
    EXPECT_EQ(notepad.GetMessage("run tutorial", ""), "false");
    // The value must also reach the store behind the notepad, not just the notepad's own copy.
    EXPECT_EQ(settings.GetString("run tutorial"), "false");
    scene->RunFor(executor->duration + 0.1f);
    EXPECT_FALSE(Visible(*executor->help4));
}

/// Built, as the scene assembly does, after the play screen's own widgets, it is drawn over
/// them; its dimmed background must still leave the submit button at the bottom reachable.
TEST_F(TutorialExecutorTest, WhileTheScreenIsDimmedTheSubmitButtonStillTakesTheTap) {
    Input* input = scene->AddSystem(std::make_unique<Input>());
    GameObject* play = nullptr;
    int clicks = 0;
    {
        Scene::Build build(*scene);
        play = scene->CreateObject("Play Screen");
        play->AddComponent<Canvas>();
        play->AddComponent<RectTransform>();
        GameObject* submit = scene->CreateObject("Submit", play);
        auto* rect = submit->AddComponent<RectTransform>();
        // Anchor and pivot both sit at the bottom centre, so on a screen 540 wide the button spans
        // x 140 to 400 and y 40 to 128. Its centre is (270, 84), the point tapped below.
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = {0, 40};
        rect->sizeDelta = {260, 88};
        submit->AddComponent<Image>();
        submit->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    }
    executor = TutorialAssembly::CreateTutorialHelp(*scene, play, *content, &notepad);
    ASSERT_NE(executor, nullptr);
    // The player's word brings the guide to "submit", the state in which its background catches
    // touches; without it the tap would prove nothing.
    TrueWord("player holder");
    scene->RunFor(executor->duration);
    ASSERT_TRUE(executor->background->raycastTarget);
    Finger finger(*scene, *input);
    // This point lies far above the button's top edge at 128, so it is the background that answers
    // here.
    EXPECT_TRUE(input->IsOverUi({270, 600}));  // the dimmed field
    finger.Tap({270, 84});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tuvelo::test
