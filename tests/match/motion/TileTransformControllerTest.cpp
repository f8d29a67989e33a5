/*
 * Takes tiles through the stages of a match and checks position, rotation, scale and physics
 * switches, along with the sounds and messages sent on the way. Most tests start from tiles that
 * have already popped in, then choose, take back, submit or touch them and sample the scene at
 * times derived from the tuning. The root's scale tells the stage: 0 before the pop-in, 0.8 in the
 * field, 0.6 in a holder, 0.75 under a finger. Pulses and shakes act on the container and
 * sub-container below it, so those scales are checked apart from the root's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/motion/MotionTestScene.h"
#include "match/motion/TileTransformController.h"
#include "match/players/Player.h"

namespace tuvelo {
namespace {

// Tests the three axes against one value, so a scale that is right on x alone does not pass. The
// tolerance of 0.0001 leaves room for float rounding in a tween.
bool IsUniform(Vector3 scale, float value) {
    return std::fabs(scale.x - value) < 1e-4f && std::fabs(scale.y - value) < 1e-4f &&
           std::fabs(scale.z - value) < 1e-4f;
}

class TileTransformControllerTest : public test::MotionSceneTest {
protected:
    // The tuned length of a choice's flight. Other waits are written as parts of it, such as D() /
    // 2 for the shake of the sub-container.
    float D() const { return settings.motion.chooseDuration; }
    /// A match in play whose tiles have all popped in.
    std::vector<TileParts> PlayingTiles(const std::string& letters) {
        std::vector<TileParts> tiles = MakeTiles(letters);
        Frame();
        StartPlay();
        // No tile waits longer than delayMax; the extra 0.6 s leaves time for the pop itself.
        scene->RunFor(settings.motion.delayMax + 0.6f);
        return tiles;
    }
};

TEST_F(TileTransformControllerTest, StartOfPlayPopsEveryTileInAfterItsOwnDelayAndLetsItFall) {
    // Set before MakeTiles, which hands the settings to the controllers.
    settings.motion.delayMin = 0.2f;
    settings.motion.delayMax = 0.4f;
    std::vector<TileParts> tiles = MakeTiles("abcdefghijklmnopqrst");
    Frame();
    for (const TileParts& t : tiles) {
        EXPECT_TRUE(IsUniform(t.Root().LocalScale(), 0));
        EXPECT_FALSE(t.body->useGravity);
    }
    StartPlay();
    // 0.18 s lies below the shortest delay of 0.2 s, so no tile may have started to grow or sent
    // its message.
    scene->RunFor(0.18f);
    for (const TileParts& t : tiles)
        EXPECT_TRUE(IsUniform(t.Root().LocalScale(), 0));
    EXPECT_EQ(Messages("On Choose|"), 0u);

    // Brings the time to 0.98 s, which leaves 0.58 s for the pop even after the longest delay of
    // 0.4 s.
    scene->RunFor(0.8f);
    for (const TileParts& t : tiles) {
        EXPECT_TRUE(IsUniform(t.Root().LocalScale(), 0.8f));
        EXPECT_TRUE(t.body->useGravity);
        EXPECT_FALSE(t.body->isKinematic);
        EXPECT_EQ(t.body->constraints, RigidbodyConstraints::None);
    }
    EXPECT_EQ(Messages("On Choose|"), tiles.size());  // each at its appearance
    // Chance decides which tiles sound, so the bounds are wide: of 20 tiles about 10 are expected,
    // and 4 to 16 pass.
    const std::size_t appear = Plays("tile appear");
    EXPECT_GT(appear, 3u);  // about one tile in two
    EXPECT_LT(appear, 17u);
}

TEST_F(TileTransformControllerTest, ResumingPlayLeavesTheFieldAsItStands) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    tiles[0].tile->Choose("player holder");
    scene->RunFor(D() + 0.1f);
    const Vector3 slot = tiles[0].Root().Position();
    // Counted after the choice, so whatever the choice sent is already in the baseline. A second
    // pop-in after a resume would raise the count, and could also undo the held tile's scale and
    // physics, which are checked below.
    const std::size_t popped = Messages("On Choose|");

    for (AppState away : {AppState::PAUSE, AppState::BEYOND_LIMITS}) {
        Enter(away);
        Enter(AppState::PLAY);
        scene->RunFor(1.5f);
    }
    EXPECT_EQ(Messages("On Choose|"), popped);
    EXPECT_TRUE(tiles[0].body->isKinematic);
    EXPECT_FALSE(tiles[0].body->useGravity);
    EXPECT_EQ(tiles[0].Root().Position(), slot);
    EXPECT_TRUE(IsUniform(tiles[0].Root().LocalScale(), 0.6f));
}

TEST_F(TileTransformControllerTest, TileChosenBeforeItPoppedInStaysInItsSlot) {
    // Equal bounds fix the delay at 0.5 s. The choice then comes surely before the pop-in, and the
    // 1.2 s run goes well past it.
    settings.motion.delayMin = settings.motion.delayMax = 0.5f;
    std::vector<TileParts> tiles = MakeTiles("cat");
    Frame();
    StartPlay();
    tiles[1].tile->Choose("player holder");
    scene->RunFor(1.2f);
    EXPECT_TRUE(tiles[1].body->isKinematic);
    EXPECT_FALSE(tiles[1].body->useGravity);
    // An unchosen tile as a control: the pop-in did take place for the rest of the field.
    EXPECT_TRUE(tiles[0].body->useGravity);
}

TEST_F(TileTransformControllerTest, FlightEndsInTheSlotAtSixTenthsWithItsSoundsOnTime) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    Transform& root = tiles[0].Root();
    // Tilts the tile first, so that the identity rotation at the end shows that the flight turned
    // it upright.
    root.SetRotation(Quaternion::Euler(30, 40, 50));
    std::vector<Tile*> arrived;
    Subscription sub = TileTransformController::OnChooseTweenComplete.Subscribe(
        [&](Tile* t) { arrived.push_back(t); });

    tiles[0].tile->Choose("player holder");
    // The holder knows the slot as soon as Choose returns, before the tile has moved, and the
    // controller must already be heading there.
    const Vector3 slot = Holder::GetCurrentPosition(tiles[0].tile);
    EXPECT_EQ(Plays("push"), 1u);
    EXPECT_EQ(tiles[0].motion->destination, slot);

    // The samples fall 0.25 s and 0.15 s before the end of the flight and 0.05 s after it. The
    // landing sound must therefore start between the first two, ahead of the arrival event.
    scene->RunFor(D() - 0.25f);
    EXPECT_EQ(Plays("Placing In Holder"), 0u);
    scene->RunFor(0.1f);
    EXPECT_EQ(Plays("Placing In Holder"), 1u);
    EXPECT_TRUE(arrived.empty());

    scene->RunFor(0.2f);
    // Comparing the whole list also catches an event raised twice or for another tile.
    EXPECT_EQ(arrived, (std::vector<Tile*>{tiles[0].tile}));
    EXPECT_TRUE(Vector3::Approximately(root.Position(), slot));
    EXPECT_TRUE(Quaternion::SameRotation(root.Rotation(), Quaternion::Identity()));
    EXPECT_TRUE(IsUniform(root.LocalScale(), 0.6f));
    EXPECT_TRUE(IsUniform(tiles[0].Container().LocalScale(), 1));
    EXPECT_EQ(Messages("Tile - OnChooseInHolder|"), 1u);
}

TEST_F(TileTransformControllerTest, TakingBackTheSecondOfThreeSlidesTheOthersAndShrinksItBack) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    for (const TileParts& t : tiles)
        t.tile->Choose("player holder");
    scene->RunFor(D() + 0.5f);

    // Choosing a tile that already sits in the holder takes it out again.
    tiles[1].tile->Choose("player holder");
    EXPECT_EQ(Plays("Back"), 1u);
    EXPECT_EQ(Messages("Back To List|"), 1u);
    // Two tiles now sit at -0.5 h and 0.5 h: both shake their rotation, then slide after 0.1 s.
    const Vector3 third = Holder::GetCurrentPosition(tiles[2].tile);
    const Vector3 before = tiles[2].Root().Position();
    // Relies on D() / 6 being shorter than the 0.1 s before the slide; with a longer
    // chooseDuration the position would already have changed at this sample.
    scene->RunFor(D() / 6);
    EXPECT_FALSE(Quaternion::SameRotation(tiles[2].Root().Rotation(), Quaternion::Identity()));
    EXPECT_EQ(tiles[2].Root().Position(), before);
    scene->RunFor(D() + 0.2f);
    EXPECT_TRUE(Vector3::Approximately(tiles[2].Root().Position(), third));
    EXPECT_TRUE(Vector3::Approximately(tiles[0].Root().Position(),
                                       Holder::GetCurrentPosition(tiles[0].tile)));
    EXPECT_TRUE(Quaternion::SameRotation(tiles[2].Root().Rotation(), Quaternion::Identity()));
    EXPECT_TRUE(IsUniform(tiles[2].Root().LocalScale(), 0.6f));
    // The tile taken back regains the field scale of 0.8, while the two that stay keep 0.6.
    EXPECT_TRUE(IsUniform(tiles[1].Root().LocalScale(), 0.8f));
}

TEST_F(TileTransformControllerTest,
       TrueWordPulsesOnceWhileGrowingThenOnlyShakesAndFalseWordShrinks) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    tiles[0].tile->Choose("player holder");
    scene->RunFor(D() + 0.1f);
    const TileParts& t = tiles[0];
    auto trueWord = [] {
        BroadCast::BroadcastMessage("executive", "true word",
                                    MessageContent::Text("player holder"));
    };

    trueWord();
    // Keeps a handle to the first pulse, so its end can be checked even if the controller later
    // starts another tween.
    const TweenHandle first = t.motion->PulseTween();
    Frame();
    trueWord();  // still growing: the same pulse goes on
    EXPECT_TRUE(t.motion->PulseTween().IsActive());
    scene->RunFor(D() + 0.6f);
    // Two pieces of news during one growth must not add up: the container ends at 1.15, not at
    // 1.15 x 1.15 = 1.3225.
    EXPECT_TRUE(IsUniform(t.Container().LocalScale(), 1.15f));
    EXPECT_FALSE(first.IsActive());

    trueWord();  // already big: only the sub-container shakes
    Frame();
    // Samples the middle of the shake, when the sub-container is off its scale while the container
    // holds 1.15. Another half of D() and a little more brings the sub-container back to 1.
    scene->RunFor(D() / 2);
    EXPECT_TRUE(IsUniform(t.Container().LocalScale(), 1.15f));
    EXPECT_FALSE(IsUniform(t.Sub().LocalScale(), 1));
    scene->RunFor(D() / 2 + 0.05f);
    EXPECT_TRUE(IsUniform(t.Sub().LocalScale(), 1));

    BroadCast::BroadcastMessage("executive", "false word", MessageContent::Text("player holder"));
    // The shrink takes at most about half of D(): at a quarter the scale lies between 1 and 1.15,
    // and 0.05 s past the half it must be 1.
    scene->RunFor(D() / 4);
    EXPECT_LT(t.Container().LocalScale().x, 1.15f);
    EXPECT_GT(t.Container().LocalScale().x, 1.0f);
    scene->RunFor(D() / 4 + 0.05f);
    EXPECT_TRUE(IsUniform(t.Container().LocalScale(), 1));
    EXPECT_FLOAT_EQ(t.motion->LastTargettedScale(), 1.0f);

    // News for another holder, or without content, leaves the tile alone.
    BroadCast::BroadcastMessage("executive", "true word", MessageContent::Text("ai holder"));
    BroadCast::BroadcastMessage("executive", "true word");
    scene->RunFor(D() + 0.6f);
    EXPECT_TRUE(IsUniform(t.Container().LocalScale(), 1));
}

TEST_F(TileTransformControllerTest, SubmittedWordVanishesInThreeTenthsAndTheOtherHolderStays) {
    std::vector<TileParts> tiles = PlayingTiles("catdog");
    for (int i = 0; i < 3; ++i)
        tiles[static_cast<std::size_t>(i)].tile->Choose("player holder");
    for (int i = 3; i < 6; ++i)
        tiles[static_cast<std::size_t>(i)].tile->Choose("ai holder");
    scene->RunFor(D() + 0.5f);

    Player::submit.Raise("player holder");
    // No time has run since the submission, so both messages go out within Raise, one of each for
    // each of the three tiles.
    EXPECT_EQ(Messages("On Remove|"), 3u);
    EXPECT_EQ(Messages("Add Score|"), 3u);
    // At 0.2 s the tiles are smaller than 0.6 but still active; at 0.35 s, past the 0.3 s of the
    // vanishing, they are switched off.
    scene->RunFor(0.2f);
    EXPECT_TRUE(tiles[0].tile->Object().ActiveSelf());
    EXPECT_LT(tiles[0].Root().LocalScale().x, 0.6f);
    scene->RunFor(0.15f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tiles[static_cast<std::size_t>(i)].tile->Object().ActiveSelf());
    }
    for (int i = 3; i < 6; ++i) {
        const TileParts& t = tiles[static_cast<std::size_t>(i)];
        EXPECT_TRUE(t.tile->Object().ActiveSelf());
        EXPECT_TRUE(IsUniform(t.Root().LocalScale(), 0.6f));
    }
    // Of six tiles, the three in the other holder remain active.
    EXPECT_EQ(Tile::GetCurrentActiveTiles().size(), 3u);
}

TEST_F(TileTransformControllerTest, EffectsAreSentOnlyInPlay) {
    std::vector<TileParts> tiles = MakeTiles("cat");
    Frame();
    Enter(AppState::MAIN_MENU);
    tiles[0].motion->PlayEffect("On Choose");
    EXPECT_EQ(Messages("On Choose|"), 0u);
    Enter(AppState::PLAY);
    // Drops what the state changes have sent, because the check below compares the whole list. The
    // tile's x there comes from MakeTiles, which starts a row of three at -3 / 2 = -1.5.
    messages.clear();
    tiles[0].motion->PlayEffect("Add Score");
    // Halfway between the tile at (-1.5, 0, 0) and the camera at (0, 10, -10).
    EXPECT_EQ(messages, (std::vector<std::string>{"Add Score|-0.75,5,-5|-"}));
}

TEST_F(TileTransformControllerTest, FingerLiftsTheTileTowardsTheCameraAndReleaseKeepsItWhereItIs) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    const TileParts& t = tiles[2];
    // At the origin the tile lies straight ahead of the camera in x, so the lift must leave x at
    // 0.
    t.Root().SetPosition({0, 0, 0});
    t.tile->Select();
    EXPECT_TRUE(t.body->isKinematic);
    EXPECT_FALSE(t.body->useGravity);
    scene->RunFor(settings.motion.selectDuration + 0.05f);
    // 3 units in front of the camera on the line to the tile.
    const Vector3 eye{0, 10, -10};
    EXPECT_NEAR(Vector3::Distance(t.Root().Position(), eye), 3.0f, 1e-3);
    EXPECT_NEAR(t.Root().Position().x, 0.0f, 1e-4);
    EXPECT_TRUE(IsUniform(t.Root().LocalScale(), 0.75f));

    // Released halfway, the lift stops where it is and the tile falls from there.
    t.Root().SetPosition({0, 0, 0});
    t.tile->Select();
    scene->RunFor(settings.motion.selectDuration / 2);
    t.tile->Deselect();
    EXPECT_FALSE(t.motion->MoveTween().IsActive());
    const Vector3 stopped = t.Root().Position();
    // The camera is about 14.14 units from the origin, the square root of 200. Half a lift must
    // therefore stop between 3.5 and about 13.14 units away: clearly on its way, but not at the
    // end point of 3.
    EXPECT_LT(Vector3::Distance(stopped, eye), Vector3::Distance(Vector3::Zero(), eye) - 1);
    EXPECT_GT(Vector3::Distance(stopped, eye), 3.5f);
    EXPECT_TRUE(t.body->useGravity);  // the tile's release switched its physics back on
    EXPECT_FALSE(t.body->isKinematic);
}

TEST_F(TileTransformControllerTest, LoadShrinksEveryTileAwayAndDestroysIt) {
    std::vector<TileParts> tiles = PlayingTiles("cat");
    Enter(AppState::LOAD);
    scene->RunFor(0.03f);
    EXPECT_EQ(Tile::GetCurrentActiveTiles().size(), 3u);
    scene->RunFor(0.05f);
    EXPECT_TRUE(Tile::GetCurrentActiveTiles().empty());
    // An empty active list would also fit tiles that were merely switched off, as after a
    // submission, so the object is looked up by name as well.
    EXPECT_EQ(scene->FindByName("Tile c"), nullptr);
}

}  // namespace
}  // namespace tuvelo
