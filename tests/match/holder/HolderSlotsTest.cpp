#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/holder/Holder.h"
#include "match/holder/HolderSlots.h"
#include "match/tiles/Tile.h"
#include "match/tiles/TileFixture.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace tuvelo {
namespace {

/// Two rows of 7 places, as the shipped holders have.
class HolderSlotsTest : public test::TileFixture {
protected:
    HolderSlotsTest() : TileFixture(14) {
        GameObject* center = scene->CreateObject("center");
        center->GetTransform().SetPosition({0, 5, -3});
        player->center = &center->GetTransform();
        player->lineCapacity = 7;
        player->horizontalDistance = 0.65f;
        player->verticalDistance = 0.7f;
        slots = player->Object().AddComponent<HolderSlots>();
        slots->holder = player;
        for (int i = 0; i < 14; ++i)
            slots->plates.push_back(&scene->CreateObject("plate")->GetTransform());
    }
    /// Whether an active plate lies under the point (same x and z).
    bool PlateUnder(Vector3 p) const {
        for (Transform* plate : slots->plates) {
            const Vector3 q = plate->Position();
            if (plate->Object().ActiveSelf() && std::fabs(q.x - p.x) < 1e-4f &&
                std::fabs(q.z - p.z) < 1e-4f && q.y < p.y)
                return true;
        }
        return false;
    }
    int Shown() const {
        int n = 0;
        for (Transform* plate : slots->plates)
            n += plate->Object().ActiveSelf() ? 1 : 0;
        return n;
    }

    HolderSlots* slots = nullptr;
};

TEST_F(HolderSlotsTest, EveryHeldTileStandsOnAPlateAndEmptyPlacesShowForEveryCount) {
    // An empty holder shows both rows, the middle place first in line.
    scene->Step(0.1f);
    EXPECT_EQ(Shown(), 14);
    EXPECT_TRUE(PlateUnder({0, 5, -3}));
    std::vector<Tile*> tiles;
    for (int n = 1; n <= 14; ++n) {
        tiles.push_back(MakeTile("a"));
        ASSERT_TRUE(player->TryPush(*tiles.back()));
        scene->Step(0.1f);
        for (Tile* tile : tiles)
            EXPECT_TRUE(PlateUnder(*player->tilePositions.Find(tile))) << n << " tiles";
        EXPECT_GE(Shown(), 12) << "a row's empty places stay visible";
    }
    // Emptied without an event, as after a submitted word.
    player->ClearBox();
    scene->Step(0.1f);
    EXPECT_EQ(Shown(), 14);
}

TEST(HolderSlotsPlacesTest, ARowShowsThePlacesOfItsParity) {
    const struct {
        int held, line, shown;
    } cases[] = {{0, 7, 7}, {1, 7, 7}, {2, 7, 6}, {6, 7, 6}, {7, 7, 7},
                 {0, 6, 5}, {2, 6, 6}, {0, 1, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(HolderSlots::PlacesShown(c.held, c.line), c.shown)
            << c.held << " held of " << c.line;
    }
    EXPECT_FLOAT_EQ(HolderSlots::PlaceX(0, 2, 1), -0.5f);
    EXPECT_FLOAT_EQ(HolderSlots::PlaceX(2, 3, 1), 1.0f);
}

}  // namespace
}  // namespace tuvelo
