/*
 * Checks how a tile's colour and picture answer what happens in a match: a touch, a move into a
 * holder, news about a word, a hint, and sprites being loaded. The colour tests raise an event
 * through the tile or the broadcast, let the scene run until the tint should have arrived, and
 * then read the controller's current colour. Expected colours are read from the fixture's
 * settings, so they follow the palette instead of repeating it. The held tiles need a match in
 * PLAY and a first frame before they are chosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lists/SpriteLoader.h"
#include "match/motion/MotionTestScene.h"
#include "match/motion/TileAppearanceController.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

// Compares the four channels with a tolerance of 0.001, because a colour reached through a tween
// may carry float rounding. Where a colour must be set outright, the tests use exact equality
// instead.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f &&
           std::fabs(a.b - b.b) < 1e-3f && std::fabs(a.a - b.a) < 1e-3f;
}

class TileAppearanceControllerTest : public test::MotionSceneTest {
protected:
    /// Long enough for any tint (a third of the tile's 0.6 s cycle).
    void Settle() { scene->RunFor(0.25f); }
    // Takes the content by value and moves it on, so a row of the const case table is copied for
    // each send and stays intact.
    void Executive(const std::string& description, MessageContent content) {
        BroadCast::BroadcastMessage("executive", description, std::move(content));
    }
    const ScoringSettings::Looks& L() const { return settings.looks; }
};

// No frame runs here, so the resting colour has to be in place as soon as MakeTiles returns.
TEST_F(TileAppearanceControllerTest, TileRestsInTheDeselectColour) {
    const auto tiles = MakeTiles("a");
    EXPECT_EQ(tiles[0].looks->CurrentColor(), L().deselectColor);
}

TEST_F(TileAppearanceControllerTest, FingerTintsAndReleaseOrChoosingRestores) {
    auto tiles = MakeTiles("cat");
    Frame();
    Enter(AppState::PLAY);
    const auto& t = tiles[0];

    t.tile->Select();
    scene->RunFor(0.1f);
    EXPECT_FALSE(Near(t.looks->CurrentColor(), L().selectColor));  // on its way, 0.2 s long
    // 0.1 + 0.12 = 0.22 s, just past the 0.2 s the tint lasts.
    scene->RunFor(0.12f);
    EXPECT_TRUE(Near(t.looks->CurrentColor(), L().selectColor));

    t.tile->Deselect();  // released: physics on, and its own release
    Settle();
    EXPECT_TRUE(Near(t.looks->CurrentColor(), L().deselectColor));

    // Tints the tile a second time, so that the return to the resting colour below has to come
    // from Choose and not from the earlier release.
    t.tile->Select();
    Settle();
    t.tile->Choose("player holder");
    Settle();
    EXPECT_TRUE(Near(t.looks->CurrentColor(), L().deselectColor));
}

TEST_F(TileAppearanceControllerTest, ExecutiveNewsTintsTheTilesOfItsHolder) {
    auto tiles = MakeTiles("catdog");
    Frame();
    Enter(AppState::PLAY);
    for (int i = 0; i < 3; ++i)
        tiles[static_cast<std::size_t>(i)].tile->Choose("player holder");
    tiles[3].tile->Choose("ai holder");
    Settle();
    const auto& mine = tiles[0];
    const auto& theirs = tiles[3];
    const auto& field = tiles[4];

    struct Case {
        const char* description;
        MessageContent content;
        Color mine, theirs, field;
    };
    const Color rest = L().deselectColor;
    // The rows run in order on the same tiles, and each expects what the earlier ones left behind.
    // In the second row the news names the opponent's holder, so the player's tile keeps the tint
    // it got in the first; the row without content changes nothing. The tile in no holder stays at
    // rest throughout.
    const Case cases[] = {
        {"true word", MessageContent::Text("player holder"), L().selectColor, rest, rest},
        {"true word", MessageContent::Text("ai holder"), L().selectColor, L().opponentSelectColor,
         rest},
        {"true word", MessageContent{}, L().selectColor, L().opponentSelectColor, rest},
        {"false word", MessageContent::Text("player holder"), rest, L().opponentSelectColor, rest},
        {"true word", MessageContent::Text("player holder"), L().selectColor,
         L().opponentSelectColor, rest},
        {"true word", MessageContent::Text(""), rest, rest, rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " / " +
                     (c.content.AsText() ? *c.content.AsText() : "no content"));
        Executive(c.description, c.content);
        Settle();
        EXPECT_TRUE(Near(mine.looks->CurrentColor(), c.mine));
        EXPECT_TRUE(Near(theirs.looks->CurrentColor(), c.theirs));
        EXPECT_TRUE(Near(field.looks->CurrentColor(), c.field));
    }
}

TEST_F(TileAppearanceControllerTest, HintBlinksUntilAnyTileIsTouched) {
    auto tiles = MakeTiles("cat");
    Frame();
    Enter(AppState::PLAY);
    const auto& blinking = tiles[0];
    // Two tiles blink at once, so the touch of a third has to stop both.
    BroadCast::BroadcastMessage("help center", "blink", MessageContent::Ref(tiles[1].tile));
    BroadCast::BroadcastMessage("help center", "blink", MessageContent::Ref(blinking.tile));

    const float half = L().blinkDuration;
    scene->RunFor(half);
    EXPECT_TRUE(Near(blinking.looks->CurrentColor(), L().blinkColor));
    scene->RunFor(half);
    EXPECT_TRUE(Near(blinking.looks->CurrentColor(), L().deselectColor));
    // The three runs add up to 2.98 half periods: out, back, and almost out again, so the colour
    // is read just before it turns.
    scene->RunFor(half * 0.98f);
    EXPECT_TRUE(Near(blinking.looks->CurrentColor(), L().blinkColor));  // round after round
    EXPECT_TRUE(Near(tiles[2].looks->CurrentColor(), L().deselectColor));

    tiles[2].tile->Select();  // a touch of another tile
    // No frame has run since Select, so both tweens must end and the colour must jump back within
    // that call. The further run of two half periods would show a blink that had started again.
    EXPECT_FALSE(blinking.looks->ColorTween().IsActive());
    EXPECT_FALSE(tiles[1].looks->ColorTween().IsActive());
    EXPECT_EQ(blinking.looks->CurrentColor(), L().deselectColor);
    scene->RunFor(2 * half);
    EXPECT_EQ(blinking.looks->CurrentColor(), L().deselectColor);
}

TEST_F(TileAppearanceControllerTest, PictureIsTheSpriteNamedLikeTheTile) {
    SpriteRegistry registry;
    {
        // The block closes this build before MakeTiles opens its own, and puts the loader in the
        // scene ahead of the first frame.
        Scene::Build build(*scene);
        auto* loader = scene->CreateObject("Sprite Loader")->AddComponent<SpriteLoader>();
        loader->subDirectories = {"Tiles/Letters"};
        loader->registry = &registry;
    }
    auto tiles = MakeTiles("qz");
    Frame();  // first frame: the pictures are filled
    for (const auto& t : tiles) {
        // MakeTiles gives each tile one SpriteRenderer, under "Face". The two ASSERTs guard the
        // index and the dereference that follow.
        ASSERT_EQ(t.looks->spriteRenderers.size(), 1u);
        ASSERT_NE(t.looks->sprite, nullptr);
        EXPECT_EQ(t.looks->sprite->name, t.tile->ID());
        EXPECT_EQ(t.looks->spriteRenderers[0]->sprite, t.looks->sprite);
    }
    // The cleared renderer belongs to the first tile while the refill is called on the second, so
    // the picture comes back only if the call reaches beyond its own tile.
    tiles[0].looks->spriteRenderers[0]->sprite = nullptr;
    tiles[1].looks->FillWithNewSprite();  // every tile refills
    EXPECT_EQ(tiles[0].looks->spriteRenderers[0]->sprite, tiles[0].looks->sprite);
}

}  // namespace
}  // namespace tuvelo
