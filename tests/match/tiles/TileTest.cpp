/*
 * Pins down the life of a tile as it moves between the field and a holder. Choose is a toggle: it
 * puts a free tile into the named holder, and a second call with the same holder sends it back.
 * Each move also changes the tile's state, its physics, its events and the static register of
 * choosable tiles, and the tests check these together. Taps and finger presses arrive as static
 * TouchController events, which the tests raise directly, and the app state decides whether a tap
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/tiles/Tile.h"
#include "match/tiles/TileFixture.h"
#include "match/touch/TouchController.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {

class TileTest : public test::TileFixture {
protected:
    TileTest() {
        Frame();  // LOAD
        Enter(AppState::PLAY);
    }
    /// Records the tile's own events and the static ones, in the order they come.
    void Record(Tile& tile) {
        // Subscribing starts here, so whatever the tile raised earlier is missing from `events`.
        // Tests use this to leave out the steps that only prepare a case.
        subs += tile.OnChoose.Subscribe([this] { events.push_back("OnChoose"); });
        subs += tile.OnBackToUnChoosed.Subscribe([this] { events.push_back("OnBackToUnChoosed"); });
        subs += tile.OnSelect.Subscribe([this] { events.push_back("OnSelect"); });
        subs += tile.OnDeselect.Subscribe([this] { events.push_back("OnDeselect"); });
        subs += tile.PhysicStateChange.Subscribe(
            [this](bool on) { events.push_back(on ? "physics on" : "physics off"); });
        // The static events fire for every tile, so a recording also picks up other tiles that
        // change after this point.
        subs += Tile::OnChioce.Subscribe([this](Tile*) { events.push_back("OnChioce"); });
        subs += Tile::OnSelecting.Subscribe([this](Tile*) { events.push_back("OnSelecting"); });
        subs += Tile::OnBackToChoosables.Subscribe(
            [this](Tile*) { events.push_back("OnBackToChoosables"); });
        subs += Holder::OnPush.Subscribe(
            [this](const std::string& id, Tile*) { events.push_back("OnPush " + id); });
        subs += Holder::OnRemove.Subscribe(
            [this](const std::string& id, Tile*) { events.push_back("OnRemove " + id); });
    }

    std::vector<std::string> events;
    Subscriptions subs;
};

TEST_F(TileTest, ChosenInTheFieldItGoesIntoTheHolderAndLeavesTheRegister) {
    Tile* tile = MakeTile("a");
    Record(*tile);
    tile->Choose("player holder");

    // The order is part of the contract: the holder has already taken the tile when OnChoose is
    // raised, and physics goes off last.
    EXPECT_EQ(events, (std::vector<std::string>{"OnPush player holder", "OnChoose", "OnChioce",
                                                "physics off"}));
    EXPECT_EQ(tile->State(), TileState::Holder);
    EXPECT_TRUE(tile->InList());
    EXPECT_EQ(tile->HolderID(), "player holder");
    EXPECT_EQ(player->list, std::vector<Tile*>{tile});
    // A kinematic body without gravity stays where the holder puts it and neither falls nor gets
    // pushed.
    EXPECT_TRUE(Body(*tile).isKinematic);
    EXPECT_FALSE(Body(*tile).useGravity);
    // Still on the touch layer, so a tap can take it back.
    EXPECT_EQ(LayerOf(*tile), "Tile");
    // A held tile can no longer be looked up by its ID, because it has left the register of
    // choosable tiles.
    EXPECT_EQ(Tile::GetTileByID("a"), nullptr);
}

TEST_F(TileTest, ChosenAgainItIsShotBackAndOutOfTheRaysForHalfASecond) {
    Tile* tile = MakeTile("a", {0, 2, 0});
    // The first Choose happens before Record, so the events below belong to the way back alone.
    tile->Choose("player holder");
    Record(*tile);
    tile->Choose("player holder");

    EXPECT_EQ(events, (std::vector<std::string>{"OnRemove player holder", "OnBackToUnChoosed",
                                                "OnBackToChoosables", "physics on"}));
    EXPECT_EQ(tile->State(), TileState::Selectable);
    EXPECT_FALSE(tile->InList());
    EXPECT_EQ(tile->HolderID(), "");
    EXPECT_TRUE(player->list.empty());
    EXPECT_EQ(Tile::GetTileByID("a"), tile);
    EXPECT_FALSE(Body(*tile).isKinematic);
    EXPECT_TRUE(Body(*tile).useGravity);
    // No frame has run since the shot, so gravity has not yet altered the speed.
    EXPECT_NEAR(Body(*tile).Velocity().Length(), Tile::kShootImpulse, 1e-3f);
    // Aimed near the camera above, with the height reversed: it flies down.
    EXPECT_LT(Body(*tile).Velocity().y, 0);

    EXPECT_EQ(LayerOf(*tile), "Ignore Tiles");
    // 0.45 s is just short of the half second and the next 0.1 s brings the total to 0.55 s, so
    // the layer must change back between the two checks.
    scene->RunFor(0.45f);
    EXPECT_EQ(LayerOf(*tile), "Ignore Tiles");
    scene->RunFor(0.1f);
    EXPECT_EQ(LayerOf(*tile), "Tile");
}

TEST_F(TileTest, AnotherHolderCannotTakeATileThatOneHolds) {
    Tile* tile = MakeTile("a");
    tile->Choose("player holder");
    Record(*tile);
    // A claim by another holder is neither a move nor a return: no event is raised and both lists
    // stay as they were.
    tile->Choose("ai holder");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tile->HolderID(), "player holder");
    EXPECT_TRUE(ai->list.empty());
    EXPECT_EQ(player->list.size(), 1u);
}

TEST_F(TileTest, AFullHolderLeavesTheTileInTheFieldWithPhysicsOn) {
    // The fixture's default capacity is 3, so these three tiles fill the holder and "d" finds no
    // room.
    for (const char* id : {"a", "b", "c"})
        MakeTile(id)->Choose("player holder");
    Tile* tile = MakeTile("d");
    Record(*tile);
    tile->Choose("player holder");

    // "physics on" is raised although the tile never left the field, and no push or choose event
    // comes with it.
    EXPECT_EQ(events, std::vector<std::string>{"physics on"});
    EXPECT_EQ(tile->State(), TileState::Selectable);
    EXPECT_EQ(tile->HolderID(), "");
    EXPECT_FALSE(tile->InList());
    EXPECT_FALSE(Body(*tile).isKinematic);
    EXPECT_EQ(Tile::GetTileByID("d"), tile);
}

TEST_F(TileTest, AHolderIDThatNamesNoHolderLeavesNoClaim) {
    Tile* tile = MakeTile("a");
    LogCapture log;
    tile->Choose("nobody's holder");
    // The claim must be empty again after the failed lookup; a leftover ID would make the tile
    // look taken to the next holder.
    EXPECT_EQ(tile->HolderID(), "");
    EXPECT_TRUE(log.Contains("no holder has the ID 'nobody's holder'"));
    // The tile is still free for a real holder.
    tile->Choose("ai holder");
    EXPECT_EQ(ai->list, std::vector<Tile*>{tile});
}

TEST_F(TileTest, TapsChooseOnlyInPlayAndTheTutorial) {
    Tile* tile = MakeTile("a");
    const struct {
        AppState state;
        bool chosen;
    } cases[] = {{AppState::MAIN_MENU, false},
                 {AppState::PAUSE, false},
                 {AppState::TUTORIAL, true},
                 {AppState::PLAY, true}};
    // PLAY comes last on purpose for the check after the loop: in that state a tap does choose, so
    // a tile that stays free shows that the other object's tap was ignored.
    for (const auto& c : cases) {
        Enter(c.state);
        TouchController::OnChoose.Raise(&tile->Object(), "touch");
        EXPECT_EQ(tile->InList(), c.chosen) << EnumName(c.state);
        // Puts a chosen tile back, so that the next row starts with a free one. Otherwise the
        // TUTORIAL tap would leave it held and the PLAY tap would return it.
        if (tile->InList())
            tile->Choose("player holder");
    }
    // Another object's tap is not this tile's.
    GameObject* other = scene->CreateObject("other");
    TouchController::OnChoose.Raise(other, "touch");
    EXPECT_FALSE(tile->InList());
}

TEST_F(TileTest, AFingerSelectsAFreeTileAndReleasesIt) {
    Tile* tile = MakeTile("a");
    Record(*tile);
    TouchController::OnSelect.Raise(&tile->Object(), "touch");
    EXPECT_EQ(tile->State(), TileState::Selected);
    TouchController::OnSelect.Raise(&tile->Object(), "touch");  // already selected
    TouchController::OnDeselect.Raise(&tile->Object(), "touch");
    EXPECT_EQ(tile->State(), TileState::Selectable);
    // The second OnSelect left no trace: there is one OnSelecting and one OnSelect for two raises.
    // Letting go turns physics on before OnDeselect is raised.
    EXPECT_EQ(events,
              (std::vector<std::string>{"OnSelecting", "OnSelect", "physics on", "OnDeselect"}));

    // A tile in a holder is neither selected nor released by a finger.
    tile->Choose("player holder");
    // Drops the events of the Choose above, so the list shows only what the finger causes.
    events.clear();
    TouchController::OnSelect.Raise(&tile->Object(), "touch");
    TouchController::OnDeselect.Raise(&tile->Object(), "touch");
    EXPECT_EQ(tile->State(), TileState::Holder);
    EXPECT_TRUE(events.empty());
}

/// Opens the physics switch, as the tutorial's tiles and the motion may call it.
struct OpenTile : Tile {
    using Tile::ActivePhysics;
};

TEST_F(TileTest, PhysicsNeverLetsATileInAHolderFall) {
    GameObject* object = scene->CreateObject("open tile");
    auto* tile = object->AddComponent<OpenTile>();
    object->AddComponent<Rigidbody>();
    tile->SetupTile("a");
    tile->Choose("player holder");
    // Subscribed after Choose, so the switch-off that comes with entering the holder is not
    // counted.
    std::vector<bool> switched;
    auto sub = tile->PhysicStateChange.Subscribe([&](bool on) { switched.push_back(on); });
    // The request is ignored completely: the body stays kinematic and PhysicStateChange is not
    // raised either.
    tile->ActivePhysics(true);
    EXPECT_TRUE(Body(*tile).isKinematic);
    EXPECT_FALSE(Body(*tile).useGravity);
    EXPECT_TRUE(switched.empty());
}

TEST_F(TileTest, TheRegisterOnlyChangesOutsideTheTutorial) {
    Tile* tile = MakeTile("a");
    Enter(AppState::TUTORIAL);
    tile->Choose("player holder");
    EXPECT_EQ(Tile::GetTileByID("a"), tile);  // the tutorial keeps its tiles registered
    LogCapture log;
    Enter(AppState::PLAY);
    // This second Choose returns the tile to the field, where it would be registered again. As it
    // never left the register during the tutorial, the tile logs the oddity and the register keeps
    // one entry, not two.
    tile->Choose("player holder");
    EXPECT_TRUE(log.Contains(">>> Wierd Situation!"));
    EXPECT_EQ(Tile::ChoosableTiles("a").size(), 1u);
}

TEST_F(TileTest, RegistersFollowActivation) {
    Tile* a = MakeTile("a");
    // The capital is deliberate: set up as "B", the tile reports and is found under "b".
    Tile* b = MakeTile("B");
    Tile* a2 = MakeTile("a");
    EXPECT_EQ(Tile::GetCurrentActiveTiles(), (std::vector<Tile*>{a, b, a2}));
    EXPECT_EQ(Tile::GetCurrentActiveTilesID(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(b->ID(), "b");
    EXPECT_EQ(Tile::GetTileByID("b"), b);

    a->Choose("player holder");
    a2->Choose("player holder");
    EXPECT_EQ(Tile::GetTileByID("a"), nullptr);  // all of them in holders
    EXPECT_EQ(Tile::GetTileByID("zz"), nullptr);

    b->Object().SetActive(false);
    // The held tiles a and a2 are still listed: being active and being choosable are separate
    // registers. Deactivating b removes it from both.
    EXPECT_EQ(Tile::GetCurrentActiveTiles(), (std::vector<Tile*>{a, a2}));
    EXPECT_EQ(Tile::GetTileByID("b"), nullptr);
}

TEST(TileIDs, ExtractIDCountCountsEachText) {
    // Case is kept here, unlike in a tile's own ID, so "A" and "a" are counted apart.
    const auto counts = Tile::ExtractIDCount({"a", "b", "a", "A"});
    EXPECT_EQ(counts, (std::map<std::string, int>{{"A", 1}, {"a", 2}, {"b", 1}}));
}

TEST_F(TileTest, OnlyATileWithAnIDIsReal) {
    EXPECT_TRUE(MakeTile("a")->IsReal());
    // An empty ID is accepted by the setup but leaves the tile not real.
    EXPECT_FALSE(MakeTile("")->IsReal());
}

}  // namespace
}  // namespace tuvelo
