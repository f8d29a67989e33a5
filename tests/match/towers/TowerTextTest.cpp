/*
 * Checks the labels that ride on the towers: their growth and colour, their position in the world
 * and on screen, the name drawn for the opponent and the text for what it is doing. A name is
 * drawn each time the opponent's label is activated, so the tests switch the label off and on to
 * draw again. Names come in runs of four without repeats, and the label keeps the names used so
 * far in the current run, which means that earlier draws affect later ones.
 */
#include <set>

#include "TowerTestScene.h"
#include "match/opponent/AIPlayer.h"
#include "match/towers/TowerText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tuvelo {
namespace {

class TowerTextTest : public test::TowerSceneTest {
protected:
    // Switching off first matters, as activating an object that is already active would not draw a
    // new name.
    std::string Redraw() {
        labels.opponent->Object().SetActive(false);
        labels.opponent->Object().SetActive(true);
        return labels.opponent->PlayerName();
    }
};

// The growth takes about half a second, so 0.25 s finds the label near half size; the wide bounds
// allow for easing and frame steps. A pause shrinks it again although the match goes on
// afterwards.
TEST_F(TowerTextTest, LabelsGrowInForPlayInTheirTowersColourAndShrinkOtherwise) {
    Build();
    EXPECT_EQ(labels.human->GetTransform().LocalScale(), Vector3::Zero());
    StartMatch();
    scene->RunFor(0.25f);
    const float half = labels.human->GetTransform().LocalScale().x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    scene->RunFor(0.3f);
    EXPECT_EQ(labels.human->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(labels.opponent->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(labels.human->text->color, human->GetColor());
    EXPECT_EQ(labels.opponent->text->color, opponent->GetColor());
    EXPECT_EQ(labels.human->text->text, "you");

    Enter(AppState::PAUSE);
    scene->RunFor(0.55f);
    EXPECT_EQ(labels.opponent->GetTransform().LocalScale(), Vector3::Zero());
}

// The label keeps the tower's x and z and takes its y from the tower's height, so it rises as the
// starting blocks grow.
TEST_F(TowerTextTest, ALabelRidesOnItsTowersTop) {
    Build();
    StartMatch();
    const Vector3 start = labels.human->GetTransform().Position();
    scene->RunFor(1.0f);
    const Vector3 now = labels.human->GetTransform().Position();
    EXPECT_FLOAT_EQ(now.x, start.x);
    EXPECT_FLOAT_EQ(now.z, start.z);
    EXPECT_FLOAT_EQ(now.x, human->InitializePosition().x);
    EXPECT_FLOAT_EQ(now.z, human->InitializePosition().z);
    EXPECT_FLOAT_EQ(now.y, human->Height());
    EXPECT_GT(now.y, 1.0f);
}

// The on-screen view starts hidden and appears after the switch to the tower camera. Its place is
// the label's world position projected through that camera, not the main one, within half a pixel.
TEST_F(TowerTextTest, TheViewFollowsTheLabelOnlyWhileTheTowerCameraDraws) {
    Build();
    StartMatch();
    Frame();
    EXPECT_FALSE(labels.opponent->view->Object().ActiveSelf());
    TowerViewSwitch* viewSwitch = view->Object().GetComponent<TowerViewSwitch>();
    viewSwitch->Enter();
    scene->RunFor(0.6f);
    ASSERT_TRUE(labels.opponent->view->Object().ActiveSelf());
    const Camera& camera = *towerCamera->Object().GetComponent<Camera>();
    const Vector3 screen = camera.WorldToScreenPoint(labels.opponent->GetTransform().Position());
    const Vector2 placed = labels.opponent->view->ScreenPosition();
    EXPECT_NEAR(placed.x, screen.x, 0.5f);
    EXPECT_NEAR(placed.y, screen.y, 0.5f);
    EXPECT_GT(placed.x, 0.0f);  // on the screen, above its tower
    EXPECT_LT(placed.x, camera.PixelWidth());
    EXPECT_GT(placed.y, 0.0f);
    EXPECT_LT(placed.y, camera.PixelHeight());
}

// The activation during Build has already drawn the first name, so three redraws complete the run
// of four. The next draw starts over, leaving one name in the list.
TEST_F(TowerTextTest, EveryRunOfFourDrawsShowsFourDifferentNamesButNeverYou) {
    Build();
    std::set<std::string> run;
    run.insert(labels.opponent->PlayerName());
    for (int i = 0; i < 3; ++i)
        run.insert(Redraw());
    EXPECT_EQ(run.size(), 4u);
    EXPECT_EQ(run.count("you"), 0u);
    EXPECT_EQ(labels.opponent->TowerTextNames()->size(), 4u);
    EXPECT_EQ(opponent->PlayerName, labels.opponent->PlayerName());
    EXPECT_EQ(labels.opponent->text->text, labels.opponent->PlayerName());
    // The opponent's name is also shown as a picture, which must be set along with the text.
    ASSERT_NE(labels.opponent->persianTextPlace, nullptr);
    EXPECT_NE(labels.opponent->persianTextPlace->sprite, nullptr);
    Redraw();  // a new run
    EXPECT_EQ(labels.opponent->TowerTextNames()->size(), 1u);
}

// Four usable names are the tightest case: the last draw of a run has a single choice left. A run
// that failed to start afresh would leave nothing to draw.
TEST_F(TowerTextTest, WithExactlyFourUsableNamesEveryDrawEnds) {
    Build();
    IDSpriteList few("few",
                     {IDSprite("you", nullptr), IDSprite("Ada", nullptr), IDSprite("Bo", nullptr),
                      IDSprite("Cy", nullptr), IDSprite("Di", nullptr)});
    labels.opponent->namesList = &few;
    // The first name came from the shipped list at Build, so three draws finish that run and the
    // loop below starts at the beginning of a new one.
    for (int i = 0; i < 3; ++i)
        Redraw();  // completes the run the first activation began
    for (int run = 0; run < 3; ++run) {
        std::set<std::string> drawn;
        for (int i = 0; i < 4; ++i)
            drawn.insert(Redraw());
        EXPECT_EQ(drawn, (std::set<std::string>{"Ada", "Bo", "Cy", "Di"}));
    }
}

// The rows run in order and depend on each other: the third is for another ID and must be ignored,
// so the text stays at "placing" from the second row instead of turning to "thinking".
TEST_F(TowerTextTest, TheOpponentsLabelShowsWhatItsOwnOpponentIsDoing) {
    Build();
    Text* state = labels.opponent->stateText;
    ASSERT_NE(state, nullptr);
    const struct {
        const char* id;
        const char* state;
        const char* shown;
    } cases[] = {{"AI Player", "think", "thinking"},
                 {"AI Player", "placing", "placing"},
                 {"Someone Else", "think", "placing"},
                 {"AI Player", "failed", "no word"}};
    for (const auto& c : cases) {
        AIPlayer::OnAIPlayerStateChange.Raise(std::string(c.id), std::string(c.state));
        EXPECT_EQ(state->text, c.shown) << c.id << " " << c.state;
    }
}

// "you" is not drawn for the opponent, so this list has nothing to offer. The draw must give up
// with a logged error, since picking again until a name fits would not end.
TEST_F(TowerTextTest, NoUsableNameIsAnErrorNotAnEndlessDraw) {
    Build();
    IDSpriteList none("none", {IDSprite("you", nullptr)});
    labels.opponent->namesList = &none;
    LogCapture log;
    Redraw();
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] TowerText 'Tower Text': no name left to draw"));
}

}  // namespace
}  // namespace tuvelo
