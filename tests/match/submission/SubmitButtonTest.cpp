/*
 * Checks when a submit button lights, how it refuses a tap and how it passes a word on. The
 * fixture adds the button, a score and a player to a MatchScene, and ties them to the player's
 * holder by ID strings. Report broadcasts a verdict on a holder's word, which lights or darkens
 * the button. Submit then empties the holder and raises the static NewWordSubmitted event, which
 * the fixture counts in `submitted`, while the points are checked only after more time has run.
 */
#include <cmath>

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

/// The match with a submit button of the player's holder on a plain object (its looks are
/// widgets; the test reads their state, not pixels).
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class SubmitButtonTest : public ::testing::Test {
protected:
    SubmitButtonTest() {
        Scene::Build build(match.GetScene());  // fields are set before Awake registers them
        GameObject* object = match.GetScene().CreateObject("submit button");
        button = object->AddComponent<Button>();
        image = object->AddComponent<Image>();
        submit = object->AddComponent<SubmitButton>();
        submit->button = button;
        submit->buttonImage = image;
        submit->enableColor = {0.2f, 0.8f, 0.3f, 1};
        submit->disableColor = {0.5f, 0.5f, 0.5f, 0.5f};
        // Starting dark means that the first lit state a test sees must come from a broadcast.
        button->interactable = false;
        GameObject* scoreObject = match.GetScene().CreateObject("player score");
        GameObject* scoreCanvas = match.GetScene().CreateObject("canvas", scoreObject);
        score = scoreObject->AddComponent<Score>();
        // The same string goes into the player's scoreID below; the two must match for the points
        // to reach this score.
        score->id = "player score";
        score->canvas = scoreCanvas;
        score->text = scoreCanvas->AddComponent<Text>();
        // The button is never given this player. Submit has to find it by the object's name, so
        // renaming the object breaks the last test.
        human = match.GetScene().CreateObject("Personal Player")->AddComponent<Player>();
        human->id = "Personal Player";
        human->holderID = "player holder";
        human->scoreID = "player score";
        newWords = SubmitButton::NewWordSubmitted.Subscribe([this] { ++submitted; });
    }

    void Report(const char* description, const char* holder) {
        BroadCast::BroadcastMessage("executive", description, MessageContent::Text(holder));
    }

    test::MatchScene match;
    Button* button = nullptr;
    Image* image = nullptr;
    SubmitButton* submit = nullptr;
    Player* human = nullptr;
    Score* score = nullptr;
    int submitted = 0;
    Subscription newWords;
};

TEST_F(SubmitButtonTest, LightsForItsHoldersWordsOnly) {
    // The other holder's word comes first, while the button is still dark, so a button that
    // ignored the holder name would show up here.
    Report("true word", "ai holder");
    EXPECT_FALSE(button->interactable) << "another holder's word is not ours";
    Report("true word", "player holder");
    EXPECT_TRUE(button->interactable);
    // The colour is compared after half a second of running, not straight after the broadcast;
    // interactable, by contrast, is checked at once.
    match.RunFor(0.5f);
    ExpectColor(image->color, submit->enableColor);
    BroadCast::BroadcastMessage("executive", "true word");  // no content: ignored
    Report("false word", "player holder");
    EXPECT_FALSE(button->interactable);
    match.RunFor(0.5f);
    ExpectColor(image->color, submit->disableColor);
}

TEST_F(SubmitButtonTest, SubmittingWhileDarkDoesNothing) {
    submit->Submit();
    EXPECT_EQ(match.Plays("submit"), 0u);
    EXPECT_EQ(submitted, 0);
}

TEST_F(SubmitButtonTest, ATapWhileDarkShakesTheRowInPlaceWithTheRefusalSound) {
    match.StartMatch();
    for (const char* id : {"t", "a"}) {
        Tile* tile = match.TappableTile(id);
        ASSERT_NE(tile, nullptr) << id;
        ASSERT_TRUE(match.Tap(*tile));
    }
    match.RunFor(1.0f);  // the tiles have flown to their slots
    Tile* first = Holder::Get("player holder")->list.front();
    // The slot is read before the shake begins, so it can serve as the resting place in the checks
    // that follow.
    const Vector3 slot = Holder::GetCurrentPosition(first);
    ASSERT_TRUE(Vector3::Approximately(first->GetTransform().Position(), slot));
    submit->RefuseTap();
    EXPECT_EQ(match.Plays("Obstacle"), 1u);
    // A third of the way in, the tile should be off its slot in x, while y must not change.
    match.RunFor(SubmitButton::kShakeSeconds / 3);
    EXPECT_GT(std::abs(first->GetTransform().Position().x - slot.x), 0.01f) << "it shakes";
    EXPECT_FLOAT_EQ(first->GetTransform().Position().y, slot.y) << "side to side only";
    // With the third already run, this makes 4/3 of the shake time, which is past its end.
    match.RunFor(SubmitButton::kShakeSeconds);
    EXPECT_TRUE(Vector3::Approximately(first->GetTransform().Position(), slot))
        << "and comes to rest in its slot";
    EXPECT_EQ(submitted, 0);
}

TEST_F(SubmitButtonTest, ALitButtonHandsTheHoldersWordToThePlayer) {
    match.StartMatch();
    for (const char* id : {"c", "a", "t"}) {
        Tile* tile = match.TappableTile(id);
        ASSERT_NE(tile, nullptr) << id;
        ASSERT_TRUE(match.Tap(*tile));
    }
    Report("true word", "player holder");  // as the word check does at the end of the frame
    EXPECT_TRUE(button->interactable);
    submit->Submit();
    EXPECT_EQ(submit->_player, human) << "found as the scene's Personal Player";
    // Submitting darkens the button at once, so a second Submit without a new verdict would meet a
    // dark button.
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(match.Plays("submit"), 1u);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(Holder::Get("player holder")->list.size(), 0u) << "the word left the holder";
    // The points do not have to be there as soon as Submit returns; the test lets 2.5 seconds pass
    // before it reads them.
    match.RunFor(2.5f);
    EXPECT_EQ(score->Value, 50) << "c-a-t scores 10 x 5";
}

}  // namespace
}  // namespace tuvelo
