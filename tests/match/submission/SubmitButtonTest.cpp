#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/submission/SubmitButton.h"
#include "match/tiles/Tile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

/// The match with a submit button of the player's holder on a plain object (its looks are
/// widgets; the test reads their state, not pixels).
class SubmitButtonTest : public ::testing::Test {
protected:
    SubmitButtonTest() {
        GameObject* object = match.GetScene().CreateObject("submit button");
        button = object->AddComponent<Button>();
        image = object->AddComponent<Image>();
        submit = object->AddComponent<SubmitButton>();
        submit->button = button;
        submit->buttonImage = image;
        submit->enableColor = {0.2f, 0.8f, 0.3f, 1};
        submit->disableColor = {0.5f, 0.5f, 0.5f, 0.5f};
        button->interactable = false;
        newWords = SubmitButton::NewWordSubmitted.Subscribe([this] { ++submitted; });
    }

    void Report(const char* description, const char* holder) {
        BroadCast::BroadcastMessage("executive", description, MessageContent::Text(holder));
    }

    test::MatchScene match;
    Button* button = nullptr;
    Image* image = nullptr;
    SubmitButton* submit = nullptr;
    int submitted = 0;
    Subscription newWords;
};

TEST_F(SubmitButtonTest, LightsForItsHoldersWordsOnly) {
    Report("true word", "ai holder");
    EXPECT_FALSE(button->interactable) << "another holder's word is not ours";
    Report("true word", "player holder");
    EXPECT_TRUE(button->interactable);
    match.RunFor(0.5f);
    EXPECT_EQ(image->color, submit->enableColor) << "the colour follows in 0.4 s";
    BroadCast::BroadcastMessage("executive", "true word");  // no content: ignored
    Report("false word", "player holder");
    EXPECT_FALSE(button->interactable);
    match.RunFor(0.5f);
    EXPECT_EQ(image->color, submit->disableColor);
}

TEST_F(SubmitButtonTest, SubmittingWhileDarkDoesNothing) {
    submit->Submit();
    EXPECT_EQ(match.Plays("submit"), 0u);
    EXPECT_EQ(submitted, 0);
}

TEST_F(SubmitButtonTest, ATappedWordLightsTheButtonOneFrameLaterAndSubmitsIt) {
    match.StartMatch();
    for (const char* id : {"c", "a", "t"}) {
        Tile* tile = match.TappableTile(id);
        ASSERT_NE(tile, nullptr) << id;
        ASSERT_TRUE(match.Tap(*tile));
    }
    match.Frame();
    EXPECT_TRUE(button->interactable);
    submit->Submit();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(match.Plays("submit"), 1u);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(Holder::Get("player holder")->list.size(), 0u) << "the word left the holder";
}

}  // namespace
}  // namespace tuvelo
