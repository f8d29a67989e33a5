#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "match/tiles/TileFixture.h"
#include "platform/Transform.h"

namespace tuvelo {
namespace {

/// A holder of `capacity` 5 and `lineCapacity` 4 with slots 1 apart, rows 2 apart, its centre
/// at (7, 3, -4), and a record of every holder event.
class HolderTest : public test::TileFixture {
protected:
    HolderTest() : TileFixture(5) {
        GameObject* center = scene->CreateObject("center");
        center->GetTransform().SetPosition({7, 3, -4});
        player->center = &center->GetTransform();
        player->lineCapacity = 4;
        player->horizontalDistance = 1;
        player->verticalDistance = 2;
        subs += Holder::Shift.Subscribe([this](const std::string& id, const TilePositions& p) {
            events.push_back("Shift " + id + " " + std::to_string(p.Count()));
        });
        subs +=
            Holder::Add.Subscribe([this](const std::string& id) { events.push_back("Add " + id); });
        subs += Holder::OnPush.Subscribe([this](const std::string& id, Tile* t) {
            events.push_back("OnPush " + id + " " + t->ID());
        });
        subs += Holder::Delete.Subscribe(
            [this](const std::string& id) { events.push_back("Delete " + id); });
        subs += Holder::OnRemove.Subscribe([this](const std::string& id, Tile* t) {
            events.push_back("OnRemove " + id + " " + t->ID());
        });
        subs += Holder::HolderEmpty.Subscribe(
            [this](const std::string& id) { events.push_back("HolderEmpty " + id); });
    }
    std::vector<Tile*> Push(int n) {
        std::vector<Tile*> tiles;
        for (int i = 0; i < n; ++i) {
            tiles.push_back(MakeTile(std::string(1, static_cast<char>('a' + i))));
            player->TryPush(*tiles.back());
        }
        events.clear();
        return tiles;
    }
    Vector3 Slot(const Tile* tile) const { return *player->tilePositions.Find(tile); }

    std::vector<std::string> events;
    Subscriptions subs;
};

TEST_F(HolderTest, APushRelaysTheSlotsThenAddsThenNamesTheTile) {
    Tile* tile = MakeTile("a");
    EXPECT_TRUE(player->TryPush(*tile));
    EXPECT_EQ(events, (std::vector<std::string>{"Shift player holder 1", "Add player holder",
                                                "OnPush player holder a"}));
    EXPECT_EQ(Slot(tile), (Vector3{0, 3, -4}));  // centred on x = 0, whatever the centre's x
    EXPECT_EQ(Holder::GetCurrentPosition(tile), (Vector3{0, 3, -4}));
}

TEST_F(HolderTest, RowsAreCentredAndFollowEachOtherAlongZ) {
    const struct {
        int tiles;
        std::vector<float> xs;
    } cases[] = {{1, {0}}, {2, {-0.5f, 0.5f}}, {3, {-1, 0, 1}}, {4, {-1.5f, -0.5f, 0.5f, 1.5f}}};
    for (const auto& c : cases) {
        player->list.clear();
        const std::vector<Tile*> tiles = Push(c.tiles);
        for (int i = 0; i < c.tiles; ++i)
            EXPECT_EQ(Slot(tiles[i]).x, c.xs[i]) << c.tiles;
    }
    player->capacity = 6;
    player->list.clear();
    const std::vector<Tile*> six = Push(6);
    const float row0[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Slot(six[i]), (Vector3{row0[i], 3, -4}));
    EXPECT_EQ(Slot(six[4]), (Vector3{-0.5f, 3, -2}));
    EXPECT_EQ(Slot(six[5]), (Vector3{0.5f, 3, -2}));
}

TEST_F(HolderTest, AFullHolderRefusesSilently) {
    Push(5);
    Tile* sixth = MakeTile("f");
    EXPECT_FALSE(player->TryPush(*sixth));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player->list.size(), 5u);
    EXPECT_TRUE(player->IsFull());
}

TEST_F(HolderTest, TakingBackTheFirstOfThreeClosesTheGap) {
    const std::vector<Tile*> tiles = Push(3);
    EXPECT_TRUE(player->TryPush(*tiles[0]));
    EXPECT_EQ(events, (std::vector<std::string>{"Shift player holder 2", "OnRemove player holder a",
                                                "Delete player holder"}));
    EXPECT_EQ(Slot(tiles[1]).x, -0.5f);
    EXPECT_EQ(Slot(tiles[2]).x, 0.5f);
    EXPECT_FALSE(player->tilePositions.Contains(tiles[0]));
    EXPECT_EQ(Holder::GetCurrentPosition(tiles[0]), Vector3::Zero());
}

TEST_F(HolderTest, TakingBackTheLastTileEmptiesTheHolder) {
    const std::vector<Tile*> tiles = Push(1);
    player->TryPush(*tiles[0]);
    EXPECT_EQ(events.back(), "HolderEmpty player holder");
}

TEST_F(HolderTest, RemoveTellsOnlyOfTheTileAndIgnoresStrangers) {
    const std::vector<Tile*> tiles = Push(2);
    player->Remove(*MakeTile("z"));
    EXPECT_TRUE(events.empty());
    player->Remove(*tiles[1]);
    player->Remove(*tiles[0]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Shift player holder 1", "OnRemove player holder b",
                                        "Shift player holder 0", "OnRemove player holder a"}));
}

TEST_F(HolderTest, TheWordIsTheLoweredIDsInOrder) {
    Tile* a = MakeTile("x");
    a->SetID("A");  // as a tile of the tutorial might carry it
    Tile* b = MakeTile("b");
    player->TryPush(*a);
    player->TryPush(*b);
    EXPECT_EQ(player->GetCurrentWord(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*player)[1], b);
    EXPECT_EQ((*player)[2], nullptr);
}

TEST_F(HolderTest, ReturningAllChoosesEveryTileBackOneByOne) {
    Frame();
    Enter(AppState::PLAY);
    std::vector<Tile*> tiles;
    for (const char* id : {"a", "b", "c"}) {
        tiles.push_back(MakeTile(id));
        tiles.back()->Choose("ai holder");
    }
    events.clear();
    ai->StartRoutine(ai->WaitAndRemoveAll());
    EXPECT_EQ(ai->list.size(), 2u);  // the first goes at once
    scene->RunFor(0.1f);
    EXPECT_EQ(ai->list.size(), 1u);
    scene->RunFor(0.25f);
    EXPECT_TRUE(ai->list.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "HolderEmpty ai holder"), 2);
    for (Tile* tile : tiles)
        EXPECT_EQ(tile->HolderID(), "");
}

TEST_F(HolderTest, LoadEmptiesTheListWithoutEvents) {
    Push(3);
    Enter(AppState::LOAD);
    EXPECT_TRUE(player->list.empty());
    EXPECT_TRUE(events.empty());
    player->ClearBox();
    EXPECT_TRUE(events.empty());
}

TEST_F(HolderTest, HoldersRegisterByIDAndALaterOneReplacesTheFirst) {
    EXPECT_EQ(Holder::Get("player holder"), player);
    EXPECT_EQ(Holder::Get("nobody"), nullptr);
    Holder* again = nullptr;
    {
        Scene::Build build(*scene);  // the ID is set before it wakes, as an editor value is
        again = MakeHolder("player holder", 2);
    }
    EXPECT_EQ(Holder::Get("player holder"), again);
    EXPECT_EQ(Holder::Holders().size(), 2u);
    EXPECT_EQ(Holder::Holders().front().second, again);  // in the first one's place
    scene->Destroy(&again->Object());
    Frame();
    EXPECT_EQ(Holder::Get("player holder"), nullptr);
}

}  // namespace
}  // namespace tuvelo
