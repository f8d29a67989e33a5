/*
 * Covers the level components with behaviour of their own and the records they are saved in.
 * Movers write their settings to a text field, read them back, and start their tweens when the
 * manager enters PLAY. A collector listens to a shared pick-up event, takes the items whose ID it
 * accepts, places them in a row, and announces what it collects and ejects through further events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "levels/components/Collector.h"
#include "levels/components/Movers.h"
#include "levels/store/LevelComponentList.h"
#include "platform/Log.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class LevelComponentsTest : public test::SceneTest {
protected:
    // The object gets the ID as its name too, so a test can look it up by name.
    LevelComponent* Item(const char* id, GameObject* parent = nullptr) {
        GameObject* o = scene->CreateObject(id, parent);
        auto* c = o->AddComponent<LevelComponent>();
        c->id = id;
        return c;
    }
};

TEST_F(LevelComponentsTest, SavedRecordsThatDifferOnlyInExtraDataAreNotEqual) {
    const LevelComponentSaveDetails a{{1, 2, 3}, {1, 1, 1}, Quaternion::Euler(0, 30, 0), "x", ""};
    LevelComponentSaveDetails b = a;
    EXPECT_TRUE(a.Equals(b));
    b.OtherData = "2.5|1,0,-3";
    EXPECT_FALSE(a.Equals(b));
    b = a;
    // 390 is 30 plus a full turn: rotations are compared as orientations, not as numbers.
    b.Rotation = {0, 390, 0};  // the same orientation
    EXPECT_TRUE(a.Equals(b));
    b.Position.x += 0.1f;
    EXPECT_FALSE(a.Equals(b));
}

TEST_F(LevelComponentsTest, TemplatesAreFoundByTheirLastIDAndAMissingOneIsLogged) {
    // Two entries share an ID; the later one wins.
    LevelComponentList list("templates", {{"a", "first"}, {"a", "second"}});
    EXPECT_EQ(list.ItemByID("a")->templateName, "second");
    Log::SetDevMode(true);
    LogCapture log;
    EXPECT_EQ(list.ItemByID("b"), nullptr);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] b DOES NOT EXITS!"));
    Log::SetDevMode(false);
}

TEST_F(LevelComponentsTest, AMoversExtraDataReadsBackAndBadTextKeepsItsValues) {
    auto* mover = scene->CreateObject("jet")->AddComponent<F35>();
    mover->duration = 2.5f;
    mover->destination = {1, 0, -3};
    // The text is the duration, a bar, then x,y,z. Another kind of mover reads it below, so the
    // format is not tied to F35.
    EXPECT_EQ(mover->OnSave(), "2.5|1,0,-3");
    auto* other = scene->CreateObject("jet 2")->AddComponent<Bird>();
    other->OnLoad("2.5|1,0,-3");
    EXPECT_EQ(other->duration, 2.5f);
    EXPECT_EQ(other->destination, Vector3(1, 0, -3));
    other->OnLoad("");
    EXPECT_EQ(other->duration, 2.5f);
    LogCapture log;
    // A decimal comma and semicolons do not fit the format, so the text is rejected and logged
    // without touching the destination.
    other->OnLoad("2,5|1;0;3");
    EXPECT_EQ(other->destination, Vector3(1, 0, -3));
    EXPECT_TRUE(log.Contains("is not \"duration|x,y,z\""));
}

TEST_F(LevelComponentsTest, MoversFlyToTheirDestinationWhenPlayStarts) {
    TempFolder folder;
    GameManager* manager = nullptr;
    Airplane* plane = nullptr;
    {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* o = scene->CreateObject("plane");
        plane = o->AddComponent<Airplane>();
        plane->popellor = &scene->CreateObject("propeller", o)->GetTransform();
        plane->destination = {0, 0, 10};
        plane->duration = 1;
    }
    // Lets the manager do its first run before the test changes the state by hand.
    Frame();
    manager->ChangeStateTo(AppState::PLAY);
    scene->RunFor(1.1f);
    EXPECT_TRUE(Vector3::Approximately(plane->GetTransform().Position(), {0, 0, 10}));
    // One tween for the flight and one for the propeller. The flight takes 1 s and has ended after
    // 1.1 s, while the propeller is still turning.
    EXPECT_EQ(plane->tweens.size(), 2u);
    EXPECT_TRUE(plane->tweens[1].IsActive()) << "the propeller turns on";
    scene->Destroy(&plane->Object());
    Frame();
    EXPECT_FALSE(plane == nullptr);
}

TEST_F(LevelComponentsTest, ACollectorPlacesAcceptedPickUpsAndEjectLoopsEnd) {
    GameObject* bag = scene->CreateObject("bag");
    auto* collector = bag->AddComponent<Collector>();
    collector->id = "bag";
    collector->acceptables.list = {Acceptable("coin")};
    collector->childDistance = {1, 0, 0};
    std::vector<std::string> collected;
    Subscription sub =
        Collector::OnCollected.Subscribe([&](const std::string& id) { collected.push_back(id); });
    std::vector<LevelComponent*> coins;
    for (int i = 0; i < 4; ++i) {
        coins.push_back(Item("coin"));
        CollectableItem::OnCollect.Raise(*coins.back());
    }
    CollectableItem::OnCollect.Raise(*Item("rock"));  // not accepted
    ASSERT_EQ(collector->Count(), 4) << "placing keeps the contents in step";
    EXPECT_EQ(collected.size(), 4u);
    // An item is placed at childDistance times its position in the list, so the fourth coin sits
    // at 3 * (1, 0, 0).
    EXPECT_EQ(coins[3]->GetTransform().LocalPosition(), Vector3(3, 0, 0));

    int ejected = 0;
    Subscription out = Collector::OnEjected.Subscribe([&](LevelComponent&) { ++ejected; });
    // Coin 1 has two coins after it in the list, and this call takes them out first, from the end:
    // three ejections leave coin 0 alone.
    collector->EjectItem(*coins[1], 0, true, false);  // coins 3, 2, then 1
    EXPECT_EQ(ejected, 3);
    EXPECT_EQ(collector->Count(), 1);
    EXPECT_EQ(coins[2]->Object().Parent(), nullptr);
    collector->EjectItem(*coins[2], 0, true, true);  // no longer its own: nothing
    EXPECT_EQ(ejected, 3);
    collector->EjectItem(*coins[0], 0, false, true);
    EXPECT_TRUE(collector->IsEmpty());
}

TEST_F(LevelComponentsTest, ClearingACollectorDestroysItsItems) {
    auto* collector = scene->CreateObject("bag")->AddComponent<Collector>();
    collector->acceptables.list = {Acceptable("coin")};
    LevelComponent* coin = Item("coin");
    CollectableItem::OnCollect.Raise(*coin);
    collector->ClearCollector();
    Frame();
    EXPECT_TRUE(collector->IsEmpty());
    EXPECT_EQ(scene->FindByName("coin"), nullptr);
}

}  // namespace
}  // namespace tuvelo
