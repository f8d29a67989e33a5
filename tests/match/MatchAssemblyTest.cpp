/*
 * Builds whole matches through test::MatchScene and checks what comes out: the assembled parts,
 * the field, the camera's view, taps on tiles, changes of state and the checks on content. A test
 * first makes sure the scene is ready, then starts the match if it needs play, acts by taps or
 * state changes, and runs the clock on before it looks at positions. Holders are looked up by id
 * and their events are subscribed to on the class itself, so a listener has to tell the holders
 * apart by the id it is given. The fixture for play records these events as text, which lets a
 * test compare their order as well as their number. The last groups feed made-up levels and
 * pictures to the content checks and measure how settled tiles look on a small screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchAssembly.h"
#include "match/field/Generator.h"
#include "match/field/Ground.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "match/touch/TouchController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/SpriteRegistry.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

// Projects the point to pixels and keeps its depth in z. The depth test is needed because a point
// behind the camera can still project to x and y inside the screen. Points exactly on the screen's
// border count as visible.
bool OnScreen(const Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return p.z > camera.nearClipPlane && p.x >= 0 && p.y >= 0 && p.x <= camera.PixelWidth() &&
           p.y <= camera.PixelHeight();
}

/// Inside the play box's walls, on or above its floor.
bool InBox(const test::MatchScene& match, Vector3 p) {
    // The box is centred on x = 0 and z = 0, so half its width and depth reach each wall: with a
    // width of 6, x has to lie strictly between -3 and 3. The floor is at y = 0, and the 0.01
    // below it lets through a point that has sunk in slightly. Only the point is tested, not the
    // extent of a tile around it.
    const auto& box = match.Content().settings.box;
    return std::abs(p.x) < box.width / 2 && std::abs(p.z) < box.depth / 2 && p.y > -0.01f &&
           p.y < box.wallHeight;
}

// Nothing is started or tapped here: the checks cover the links between the parts, such as the
// touch controller's camera and layer, and that the ids lead to the same holders as the assembly's
// own pointers.
TEST(MatchAssemblyTest, BuildsTheMatchFromItsContent) {
    test::MatchScene match;
    ASSERT_TRUE(match.IsReady());
    const auto& parts = match.parts;
    ASSERT_NE(parts.camera, nullptr);
    EXPECT_EQ(Camera::Main(match.GetScene()), parts.camera);
    EXPECT_EQ(parts.touch->camera, parts.camera);
    EXPECT_EQ(parts.touch->touchControllerLayer, Tile::Layer());
    EXPECT_EQ(Holder::Get("player holder"), parts.playerHolder);
    EXPECT_EQ(Holder::Get("ai holder"), parts.aiHolder);
    EXPECT_EQ(parts.playerHolder->capacity,
              match.Content().settings.FindHolder("player holder")->capacity);

    // Floor and walls: static boxes on the box layer under the ground.
    const int boxLayer = Layers::NameToLayer("Box");
    // Counted by hand, since the loop alone would pass on a box with no colliders at all.
    int boxParts = 0;
    for (BoxCollider* c : parts.box->Object().GetComponentsInChildren<BoxCollider>()) {
        EXPECT_EQ(c->Object().Layer(), boxLayer) << c->Object().Name();
        // No attached rigidbody means that the physics treats the part as static, so tiles cannot
        // push the walls away.
        EXPECT_EQ(c->AttachedRigidbody(), nullptr);
        ++boxParts;
    }
    EXPECT_EQ(boxParts, 6);  // floor, four walls, lid
    // The drop box lies inside the walls.
    EXPECT_TRUE(InBox(match, parts.generator->levelMinBoarder->Position()));
    EXPECT_TRUE(InBox(match, parts.generator->levelMaxBoarder->Position()));
}

// The match is not started here, so the field has to exist already behind the main menu. The ids
// are compared in order: the letters of "cat" and then of "dog", as they are spelt and not
// shuffled.
TEST(MatchAssemblyTest, TheFirstFrameBuildsLevelZeroAndEntersTheMainMenu) {
    test::MatchScene match;
    ASSERT_TRUE(match.IsReady());
    EXPECT_EQ(match.Manager().State, AppState::MAIN_MENU);
    std::vector<std::string> ids;
    for (Tile* tile : match.FieldTiles())
        ids.push_back(tile->ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "a", "t", "d", "o", "g"}));
}

// Looks at a real tile of the field before the match starts, while its scale is still zero and
// gravity is off for its body.
TEST(MatchAssemblyTest, TheTileTemplateIsAnInvisibleBodyWithContainerAndPictures) {
    test::MatchScene match;
    ASSERT_TRUE(match.IsReady());
    Tile* tile = match.FieldTiles().at(0);
    GameObject& object = tile->Object();
    EXPECT_EQ(Layers::LayerToName(object.Layer()), "Tile");
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::Zero());
    auto* body = object.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
    ASSERT_NE(object.GetComponent<BoxCollider>(), nullptr);  // on the tile's own object
    GameObject* container = object.FindChild("Container");
    ASSERT_NE(container, nullptr);
    ASSERT_GE(object.ChildCount(), 1u);
    // The container has to be the first child, not merely a child of that name somewhere below.
    EXPECT_EQ(object.Child(0), container);
    ASSERT_GE(container->ChildCount(), 1u);
    auto* mesh = object.GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->SharedMaterial()->HasColor("_Color"));
    EXPECT_EQ(object.GetComponentsInChildren<SpriteRenderer>().size(), 6u)
        << "a letter on every face";
}

// Tests the four floor corners first and then the slots. The slots depend on how many tiles a
// holder has, so both holders are filled to capacity before their slots are computed.
TEST(MatchAssemblyTest, TheBoxAndEverySlotOfBothHoldersAreOnScreen) {
    test::MatchScene match;
    ASSERT_TRUE(match.IsReady());
    const Camera& camera = match.MainCamera();
    const auto& box = match.Content().settings.box;
    for (float x : {-box.width / 2, box.width / 2}) {
        for (float z : {-box.depth / 2, box.depth / 2}) {
            EXPECT_TRUE(OnScreen(camera, {x, 0, z})) << x << ", " << z;
        }
    }
    for (Holder* holder : {match.parts.playerHolder, match.parts.aiHolder}) {
        for (Tile* tile : match.FieldTiles())
            holder->list.push_back(tile);
        // Level 0 has six tiles, which may be fewer than the capacity, so the first tile is
        // repeated to fill the list. With a capacity of 8 it is added twice more; with a capacity
        // of 4 this loop does nothing and the resize below cuts the list to 4.
        while (static_cast<int>(holder->list.size()) < holder->capacity) {
            holder->list.push_back(holder->list.front());
        }
        holder->list.resize(static_cast<std::size_t>(holder->capacity));
        // The list was filled directly, without choosing the tiles, so the slots have to be laid
        // out by this call before tilePositions is read.
        holder->Replace();
        for (const auto& [tile, slot] : holder->tilePositions) {
            EXPECT_TRUE(OnScreen(camera, slot)) << holder->id << " " << ToString(slot);
            // Inside the walls, so a tile shot back from it lands in the box.
            EXPECT_TRUE(InBox(match, slot)) << holder->id << " " << ToString(slot);
        }
        // The same field tiles go into the next holder's list, so they are not left in this one as
        // well.
        holder->list.clear();
    }
}

TEST(MatchAssemblyTest, TheTutorialStartsInsteadOfTheFieldUntilItIsCompleted) {
    test::MatchScene::Options options;
    options.tutorialCompleted = false;
    // Created before the scene, so that it is already listening while the match is being built.
    LogCapture log;  // this scene has no tutorial template
    test::MatchScene match(options);
    ASSERT_TRUE(match.IsReady());
    EXPECT_EQ(match.Manager().State, AppState::TUTORIAL);
    EXPECT_TRUE(match.FieldTiles().empty());
    // Compared as rotations and not number by number, because a quaternion and its negation
    // describe the same turn.
    EXPECT_TRUE(
        Quaternion::SameRotation(match.parts.box->GetTransform().Rotation(),
                                 Quaternion::Euler(match.Content().settings.box.tutorialRotation)));
}

/// The match of level 0 started and settled, with a record of the holders' events.
class MatchPlayTest : public ::testing::Test {
protected:
    // Subscribes before the match starts, so events raised during the start would be recorded too.
    // The first test compares the whole record without clearing it, and so also requires that
    // starting a match raises no holder event.
    MatchPlayTest() {
        subs += Holder::Shift.Subscribe([this](const std::string& id, const TilePositions&) {
            events.push_back("Shift " + id);
        });
        subs +=
            Holder::Add.Subscribe([this](const std::string& id) { events.push_back("Add " + id); });
        subs += Holder::OnPush.Subscribe([this](const std::string& id, Tile* t) {
            events.push_back("OnPush " + id + " " + t->ID());
        });
        subs += Holder::OnRemove.Subscribe([this](const std::string& id, Tile* t) {
            events.push_back("OnRemove " + id + " " + t->ID());
        });
        if (match.IsReady())
            match.StartMatch();
    }
    // A fatal assertion cannot be used in a constructor, so the constructor only skips the start
    // when the scene is not ready. The failure is reported here, which also keeps the test's body
    // from running.
    void SetUp() override { ASSERT_TRUE(match.IsReady()); }
    // Returns a reference, so a fatal assertion cannot be used here either. If no such tile can be
    // tapped, the test is marked as failed and goes on with the first field tile, which needs a
    // field that is not empty.
    Tile& Tappable(const char* id) {
        Tile* tile = match.TappableTile(id);
        EXPECT_NE(tile, nullptr) << "no tile '" << id << "' can be tapped";
        return tile != nullptr ? *tile : *match.FieldTiles().front();
    }
    Holder& Player() { return *match.parts.playerHolder; }

    test::MatchScene match;
    std::vector<std::string> events;
    // Declared last and therefore destroyed first, before the event list that the callbacks write
    // to and before the scene.
    Subscriptions subs;
};

// The order of the events is part of the contract: the holder shifts, then announces the addition,
// then names the tile. List, state and sound are checked straight after the tap; only the tile's
// position needs time to catch up.
TEST_F(MatchPlayTest, ATapInPlaySendsTheTileToThePlayersHolder) {
    Tile& tile = Tappable("c");
    ASSERT_TRUE(match.Tap(tile));
    EXPECT_EQ(events, (std::vector<std::string>{"Shift player holder", "Add player holder",
                                                "OnPush player holder c"}));
    EXPECT_EQ(Player().list, std::vector<Tile*>{&tile});
    EXPECT_EQ(tile.State(), TileState::Holder);
    EXPECT_EQ(match.Plays("Tile Pickup"), 1u);
    match.RunFor(1.0f);  // the flight
    EXPECT_TRUE(Vector3::Distance(tile.GetTransform().Position(),
                                  Holder::GetCurrentPosition(&tile)) < 1e-3f);
}

TEST_F(MatchPlayTest, ATapOnAHeldTileShootsItBackIntoTheBox) {
    Tile& tile = Tappable("a");
    ASSERT_TRUE(match.Tap(tile));
    match.RunFor(1.0f);
    ASSERT_TRUE(match.CanTap(tile));  // standing in the holder, on the touch layer
    // Drops the three events of the first tap, so that the comparison below covers the return
    // alone.
    events.clear();
    ASSERT_TRUE(match.Tap(tile));
    EXPECT_EQ(events,
              (std::vector<std::string>{"Shift player holder", "OnRemove player holder a"}));
    EXPECT_TRUE(Player().list.empty());
    EXPECT_FALSE(match.CanTap(tile));  // in flight, out of the touch rays
    // Time for the tile to leave the holder, fall and come to rest before its position is read.
    match.RunFor(3.0f);
    const Vector3 p = tile.GetTransform().Position();
    EXPECT_TRUE(InBox(match, p)) << ToString(p);
    EXPECT_LT(p.y, 2.0f) << "it lies on the heap";
    // The tile left the touch rays for its flight, so this shows that it is back on the layer
    // where it can be tapped again.
    EXPECT_EQ(Layers::LayerToName(tile.Object().Layer()), "Tile");
    EXPECT_EQ(Tile::GetTileByID("a"), &tile);
}

TEST_F(MatchPlayTest, AFullHolderRefusesTheNextTap) {
    // Lowered after the match has started, so the limit has to be read when a tile is chosen. With
    // 2 places, c and a go in and t is the one refused.
    Player().capacity = 2;
    for (const char* id : {"c", "a"})
        ASSERT_TRUE(match.Tap(Tappable(id)));
    match.RunFor(1.0f);
    events.clear();
    Tile& third = Tappable("t");
    // The tap itself succeeds, as the touch does reach the tile. The refusal shows only in what
    // stays unchanged: no events, two tiles in the list, and the third tile still selectable with
    // no holder.
    ASSERT_TRUE(match.Tap(third));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Player().list.size(), 2u);
    EXPECT_EQ(third.State(), TileState::Selectable);
    EXPECT_EQ(third.HolderID(), "");
}

TEST_F(MatchPlayTest, TheNextLoadDestroysTheWholeFieldAlsoTheTilesOfSubmittedWords) {
    // The count of the whole scene, taken while one field exists. It serves as the upper limit
    // after the reload, where a second field beside the first would exceed it.
    const std::size_t before = match.GetScene().ObjectCount();
    std::vector<Tile*> field = match.FieldTiles();
    ASSERT_GE(field.size(), 2u);
    // A submitted word's tiles are deactivated when they have shrunk away.
    field[0]->Object().SetActive(false);
    field[1]->Object().SetActive(false);
    match.Enter(AppState::LOAD);
    match.RunFor(0.5f);
    std::size_t inactiveTiles = 0;
    // Looks through the roots of the scene for tiles that are switched off. These are easy to
    // leave behind, since a search for active tiles would pass over them.
    for (GameObject* root : match.GetScene().Roots())
        inactiveTiles += root->GetComponent<Tile>() && !root->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(inactiveTiles, 0u) << "no tile of the last field is left behind";
    EXPECT_LE(match.GetScene().ObjectCount(), before) << "a new field, not a second one";
}

// The tap is delivered but leads to the click sound instead of a pickup, and no holder hears of
// it.
TEST_F(MatchPlayTest, TheMainMenuIgnoresTapsOnTheFieldButClicks) {
    match.Enter(AppState::MAIN_MENU);
    ASSERT_TRUE(match.Tap(Tappable("g")));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Player().list.empty());
    EXPECT_EQ(match.Plays("Click"), 1u);
    EXPECT_EQ(match.Plays("Tile Pickup"), 0u);
}

TEST_F(MatchPlayTest, ResumingTheMatchLeavesHeldTilesInTheirSlots) {
    Tile& tile = Tappable("o");
    ASSERT_TRUE(match.Tap(tile));
    match.RunFor(1.0f);
    // Taken once, before the match is left. Both rounds compare against this first slot, so a
    // small drift in one round cannot become the starting point of the next.
    const Vector3 slot = Holder::GetCurrentPosition(&tile);
    for (AppState away : {AppState::PAUSE, AppState::BEYOND_LIMITS}) {
        match.Enter(away);
        match.RunFor(0.5f);
        match.Enter(AppState::PLAY);
        // A tile that set off again on resuming would have two seconds to get away from its slot
        // and be noticed.
        match.RunFor(2.0f);
        EXPECT_TRUE(Vector3::Distance(tile.GetTransform().Position(), slot) < 1e-3f)
            << EnumName(away) << ": " << ToString(tile.GetTransform().Position());
        EXPECT_EQ(tile.State(), TileState::Holder);
    }
}

TEST(MatchReplayTest, TheSameSeedAndTapsGiveTheSameField) {
    // Plays one whole match in a scene of its own and returns where the tiles ended up. It returns
    // a value, so it cannot use fatal assertions; a scene that is not ready gives an empty list
    // instead.
    auto play = [] {
        test::MatchScene match;
        EXPECT_TRUE(match.IsReady());
        if (!match.IsReady())
            return std::vector<Vector3>{};
        match.StartMatch();
        for (const char* id : {"d", "o", "g"}) {
            if (Tile* tile = match.TappableTile(id))
                match.Tap(*tile);
        }
        match.RunFor(1.0f);
        // Index 1 is the second tile tapped, the "o" when all three could be tapped. Sending it
        // back brings a throw and its collisions into the comparison, not just the flights to the
        // holder.
        match.Tap(*match.parts.playerHolder->list.at(1));
        match.RunFor(2.0f);
        std::vector<Vector3> poses;
        for (Tile* tile : match.FieldTiles())
            poses.push_back(tile->GetTransform().Position());
        return poses;
    };
    const std::vector<Vector3> first = play();
    const std::vector<Vector3> second = play();
    // Checked before the comparison, because two failed runs would both be empty and so be equal.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, second);
}

// Fills both holders by calling Choose directly instead of tapping, then empties both at about the
// same time, so that many tiles fly back into a full box together.
TEST(MatchFieldTest, TilesShotBackFromEitherHolderStayInTheBox) {
    test::MatchScene::Options options;
    options.level = 105;  // one of the largest fields
    test::MatchScene match(options);
    ASSERT_TRUE(match.IsReady());
    match.StartMatch();
    std::vector<Tile*> field = match.FieldTiles();
    ASSERT_GE(field.size(), 28u);
    // Tiles 0 to 13 go to the player and 14 to 27 to the other holder, which is why at least 28
    // are required above.
    for (std::size_t i = 0; i < 28; ++i)
        field[i]->Choose(i < 14 ? "player holder" : "ai holder");
    match.RunFor(1.5f);
    for (Holder* holder : {match.parts.playerHolder, match.parts.aiHolder}) {
        // WaitAndRemoveAll runs as a routine over several frames, so it only makes progress during
        // the RunFor that follows.
        holder->StartRoutine(holder->WaitAndRemoveAll());
    }
    match.RunFor(4.0f);
    // Goes over the whole field and not only the 28 thrown tiles, so one that was knocked out by
    // the others is found too.
    for (Tile* tile : field) {
        EXPECT_TRUE(InBox(match, tile->GetTransform().Position()))
            << tile->Object().Name() << " at " << ToString(tile->GetTransform().Position());
    }
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

TEST(MatchContentChecksTest, ALevelTooBigForTheBoxIsRefusedByName) {
    test::MatchScene match;  // loaded the shipped content, whose levels fit
    ASSERT_TRUE(match.IsReady());
    const MatchAssembly::Content* content = &match.Content();
    const int capacity = MatchAssembly::BoxCapacity(content->settings);
    EXPECT_TRUE(MatchAssembly::CheckLevelsFit(content->settings, content->levels));
    // Makes a level of the given number of words, each "house" in five letters, so a level of n
    // words needs 5n tiles.
    auto levelOf = [](int words) {
        EmojiGroup group;
        for (int i = 0; i < words; ++i)
            group.emojis.push_back({"w", {"h.o.u.s.e"}, "1f3e0"});
        return group;
    };
    // The middle level is the largest that fits and the last is one word too many. With a capacity
    // of 112, 112 / 5 gives 22 words and 110 tiles, while 23 words need 115. The message counts
    // levels from 0, so the one refused is /levels/2.
    LevelContent levels("levels", {levelOf(1), levelOf(capacity / 5), levelOf(capacity / 5 + 1)});
    LogCapture log;
    EXPECT_FALSE(MatchAssembly::CheckLevelsFit(content->settings, levels));
    EXPECT_TRUE(log.Contains("levels.json: /levels/2: the level has " +
                             std::to_string((capacity / 5 + 1) * 5) +
                             " tiles; the box holds at most " + std::to_string(capacity)))
        << (log.Lines().empty() ? "" : log.Lines().front());
}

// First shows that the shipped pictures pass, then points a registry at a temporary folder where
// one letter is good and one is not.
TEST(MatchContentChecksTest, ATileWithoutAReadableLetterPictureIsRefusedNamingBoth) {
    test::MatchScene match;
    ASSERT_TRUE(match.IsReady());
    const MatchAssembly::Content* content = &match.Content();
    SpriteRegistry shipped;
    EXPECT_TRUE(MatchAssembly::CheckTilePictures(content->settings, content->levels, shipped));

    TempFolder folder;
    const auto letters = folder / "sprites" / content->settings.tile.pictures;
    std::filesystem::create_directories(letters);
    // A real picture for "a", so that "b" is the only letter left to complain about.
    std::filesystem::copy_file(
        DefaultContentDir() / "sprites" / content->settings.tile.pictures / "a.png",
        letters / "a.png");
    // The file exists but does not hold a PNG, so checking that the file is there would not be
    // enough to catch it.
    folder.Write("sprites/" + content->settings.tile.pictures + "/b.png", "not a picture");
    SpriteRegistry broken(folder.Path());
    LevelContent levels("levels", {EmojiGroup{{{"ab", {"a.b"}, "1f3e0"}}}});
    LogCapture log;
    EXPECT_FALSE(MatchAssembly::CheckTilePictures(content->settings, levels, broken));
    EXPECT_TRUE(
        log.Contains("sprites/Tiles/Letters/b.png: missing or not a readable PNG; the "
                     "tile 'b' would have no letter"));
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

/// The face of the tile that the camera sees best, as the cosine between its picture's facing
/// and the way to the camera; that face's picture, and whether it is drawn mirrored.
struct BestFace {
    // The lowest value a cosine can have, so that a real face replaces it.
    float facing = -1;
    const SpriteRenderer* picture = nullptr;
    bool mirrored = false;
};

// Goes through the tile's pictures and keeps the one with the largest cosine. The picture in the
// result still belongs to the tile, and it is null if the tile has no pictures.
BestFace BestFaceTowards(const Tile& tile, Vector3 camera) {
    BestFace best;
    for (SpriteRenderer* face : tile.Object().GetComponentsInChildren<SpriteRenderer>()) {
        const Transform& t = face->GetTransform();
        // A picture lies in its xy plane and shows itself to its -z side.
        const Vector3 out = t.Rotation() * Vector3{0, 0, -1};
        // Both vectors have length 1, so the dot product is the cosine: 1 when the picture faces
        // the camera squarely, 0 when it is seen edge on, and negative when it faces away.
        const float facing = Vector3::Dot(out, (camera - t.Position()).Normalized());
        if (facing > best.facing) {
            const Vector3 s = t.LossyScale();
            // A negative product means that an odd number of axes is flipped, which mirrors the
            // picture. A scale of (-1, 1, 1) is mirrored; (-1, -1, 1) is only a half turn and is
            // not.
            best = {facing, face, s.x * s.y * s.z < 0};
        }
    }
    return best;
}

/// Pixels across the tile on screen: its size at its depth, whatever way it lies.
float WidthOnScreen(const Tile& tile, float size, const Camera& camera) {
    // Steps half the tile's size to either side along the camera's own right, not the tile's, so
    // the tile's rotation has no influence. For a size of 1 at scale 1, the two projected points
    // are 0.5 to the left and right of its centre.
    const Transform& t = tile.GetTransform();
    const Vector3 across =
        camera.GetTransform().Rotation() * Vector3::Right() * (t.LossyScale().x * size / 2);
    const Vector3 a = camera.WorldToScreenPoint(t.Position() - across);
    const Vector3 b = camera.WorldToScreenPoint(t.Position() + across);
    return Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

// Plays several levels from small to large, since the field's size changes how the tiles come to
// lie.
TEST(TileLooksTest, EveryTileOfASettledFieldShowsItsLetterToTheCamera) {
    for (int level : {1, 2, 3, 4, 5, 30, 110}) {
        test::MatchScene::Options options;
        options.level = level;
        test::MatchScene match(options);
        ASSERT_TRUE(match.IsReady());
        // The small phone: a fingertip's 44 px is the least a tile may take there.
        match.GetInput().SetScreenSize(360, 640);
        match.StartMatch(4.0f);
        const Vector3 camera = match.MainCamera().GetTransform().Position();
        const float size = match.Content().settings.tile.size.x;
        for (Tile* tile : match.FieldTiles()) {
            EXPECT_GE(WidthOnScreen(*tile, size, match.MainCamera()), 44.0f)
                << "level " << level << ": " << tile->Object().Name();
            // The limit of 0.5 below is the cosine of 60 degrees. A cube seen exactly along its
            // diagonal still gives 1/√3, about 0.577, which leaves a little room for perspective.
            const BestFace face = BestFaceTowards(*tile, camera);
            ASSERT_NE(face.picture, nullptr) << tile->Object().Name();
            // A cube always turns one face within 55 degrees of any direction.
            EXPECT_GT(face.facing, 0.5f) << "level " << level << ": " << tile->Object().Name()
                                         << " shows the camera an edge";
            // The pictures are named after the letters, so the sprite's name can be compared with
            // the tile's id directly.
            EXPECT_EQ(face.picture->SpriteName(), tile->ID())
                << "level " << level << ": " << tile->Object().Name();
            EXPECT_FALSE(face.mirrored) << "level " << level << ": " << tile->Object().Name();
        }
    }
}

}  // namespace
}  // namespace tuvelo
