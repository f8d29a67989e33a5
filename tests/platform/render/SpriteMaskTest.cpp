/*
 * Checks which sprite renderers a mask cuts and in which order sprites are drawn. A mask covers a
 * range of sorting positions, compared by layer first and by order within a layer, and applies to
 * a renderer only if that renderer asks for it. The fixture puts a mask with a shape and a willing
 * renderer on one object, and Place sets the range, so a test can change one condition at a time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

class SpriteMaskTest : public SceneTest {
protected:
    SpriteMaskTest() {
        GameObject* o = scene->CreateObject("piece");
        mask = o->AddComponent<SpriteMask>();
        mask->sprite = std::make_shared<Sprite>(Sprite{"shape", 10, 10, 100, "shape.png"});
        renderer = o->AddComponent<SpriteRenderer>();
        renderer->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    // A failed assertion leaves only this helper and not the calling test, which then goes on with
    // a range that is partly set.
    void Place(const char* layer, int back, int front) {
        ASSERT_TRUE(mask->SetBackSortingLayerName(layer));
        ASSERT_TRUE(mask->SetFrontSortingLayerName(layer));
        mask->backSortingOrder = back;
        mask->frontSortingOrder = front;
    }
    SpriteMask* mask = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteMaskTest, CutsTheRenderersAboveItsBackAndUpToItsFront) {
    Place("Top", 1, 3);
    const int top = SortingLayers::NameToId("Top");
    const int ultra = SortingLayers::NameToId("Ultra Top");
    struct Case {
        int layer, order;
        bool inRange;
    };
    // The back is left out and the front is included: with a range of 1 to 3, orders 2 and 3 are
    // cut, 1 and 4 are not. The same order in another layer is outside.
    for (const Case& c : {Case{top, 1, false}, Case{top, 2, true}, Case{top, 3, true},
                          Case{top, 4, false}, Case{ultra, 2, false}, Case{0, 2, false}}) {
        EXPECT_EQ(mask->IsInRange(c.layer, c.order), c.inRange) << c.layer << "/" << c.order;
    }
    // A range may span layers: from the back of one to the front of the next.
    ASSERT_TRUE(mask->SetFrontSortingLayerName("Ultra Top"));
    // The layer decides before the order, so 40 in the lower layer is still below the front at
    // order 3 of the next one.
    EXPECT_TRUE(mask->IsInRange(top, 40));
    EXPECT_TRUE(mask->IsInRange(ultra, 3));
    EXPECT_FALSE(mask->IsInRange(ultra, 4));
}

TEST_F(SpriteMaskTest, MasksOnlyRenderersThatAskWhileItIsEnabledAndHasAShape) {
    Place("Top", 1, 3);
    ASSERT_TRUE(renderer->SetSortingLayerName("Top"));
    // Well inside the range of 1 to 3, so each refusal below comes from the one condition just
    // changed.
    renderer->sortingOrder = 2;
    EXPECT_TRUE(mask->Masks(*renderer));
    renderer->maskInteraction = SpriteMaskInteraction::None;
    EXPECT_FALSE(mask->Masks(*renderer));
    renderer->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->SetEnabled(false);
    EXPECT_FALSE(mask->Masks(*renderer));
    mask->SetEnabled(true);
    mask->sprite = nullptr;
    EXPECT_FALSE(mask->Masks(*renderer));
}

TEST_F(SpriteMaskTest, UnknownLayerNamesAreRefusedAndLogged) {
    Place("Top", 1, 3);
    LogCapture log;
    EXPECT_FALSE(mask->SetFrontSortingLayerName("Topp"));
    EXPECT_TRUE(
        log.Contains("no sorting layer named 'Topp' (front of the sprite mask on "
                     "'piece'); it stays on 'Top'"));
    // A refused name leaves the earlier layer in place, so a misspelling cannot move the range.
    EXPECT_EQ(mask->FrontSortingLayerId(), SortingLayers::NameToId("Top"));
}

TEST(SortingKeyTest, LayerThenOrderThenTheFartherFirst) {
    // The third number is the distance and matters only when layer and order are equal: 9 is drawn
    // before 5, so the nearer tile covers the farther one.
    const SortingKey nearTile{0, 0, 5}, farTile{0, 0, 9}, frame{1, 0, 20}, piece{1, 2, 30},
        picking{2, 4, 1};
    EXPECT_TRUE(farTile.DrawsBefore(nearTile));
    EXPECT_FALSE(nearTile.DrawsBefore(farTile));
    EXPECT_TRUE(nearTile.DrawsBefore(frame));  // a higher layer covers whatever is nearer
    EXPECT_TRUE(frame.DrawsBefore(piece));
    EXPECT_TRUE(piece.DrawsBefore(picking));
    // Distance is ignored here: 0 and 30 still count as the same sorting.
    EXPECT_TRUE(piece.SameSorting({1, 2, 0}));
    EXPECT_FALSE(piece.SameSorting({1, 3, 30}));
}

}  // namespace
}  // namespace tuvelo::test
