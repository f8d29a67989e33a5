/*
 * Checks how an Effect picks an object from its pool, places it and activates it. A play starts
 * from a direct call with an ID or from a bus message whose title is the ID and whose text is a
 * position, and both lead to the same pool queue. Most tests fill the pool with counters that
 * record each activation, so the counts show which object was taken. Such an object has to be
 * deactivated before its next activation can count, which the fixture does in place of a real
 * particle object.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/BroadCast.h"
#include "effects/Effect.h"
#include "effects/EffectBurst.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Counts its activations, standing in for a particle object.
class Activations : public Component {
public:
    int count = 0;

protected:
    // Runs when the object goes from inactive to active, so activating an object that is already
    // active adds nothing.
    void OnEnable() override { ++count; }
};

// Builds effects and keeps the counters of their pooled objects. The list spans all effects of a
// test, so with two effects the objects of the first come first.
class EffectTest : public test::SceneTest {
protected:
    /// An effect with `children` inactive pooled objects.
    Effect* MakeEffect(const std::string& id, int children) {
        // The children are deactivated and the ID is set while the build is still open. The tests
        // rely on this, because they expect each count to be 0 before the first play.
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject(id);
        for (int i = 0; i < children; ++i) {
            GameObject* child = scene->CreateObject("child " + std::to_string(i), root);
            pooled.push_back(child->AddComponent<Activations>());
            child->SetActive(false);
        }
        auto* effect = root->AddComponent<Effect>();
        effect->id = id;
        return effect;
    }
    /// Lets every pooled object end, as a particle object does by itself.
    void EndAll() {
        for (Activations* a : pooled)
            a->Object().SetActive(false);
    }
    std::vector<int> Counts() const {
        std::vector<int> out;
        for (const Activations* a : pooled)
            out.push_back(a->count);
        return out;
    }

    std::vector<Activations*> pooled;
};

TEST_F(EffectTest, PlaysTurnThroughThePoolInChildOrder) {
    MakeEffect("On Choose", 3);
    // Three objects and four plays: each object is used once in child order, then the first is
    // used again, which gives 2, 1, 1.
    const std::vector<std::vector<int>> expected = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}};
    for (const auto& counts : expected) {
        Effect::Play("On Choose", {1, 2, 3}, false, false);
        EXPECT_EQ(Counts(), counts);
        EndAll();
    }
    EXPECT_EQ(pooled[0]->GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(EffectTest, UnknownIdPlaysNothing) {
    MakeEffect("On Choose", 2);
    // One wrong letter, an empty ID and a bus message for another effect must all pass without an
    // activation.
    Effect::Play("On Chose", {1, 1, 1}, true, true);
    Effect::Play("", false);
    BroadCast::BroadcastMessage("Add Score", "1,1,1");
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0}));
}

TEST_F(EffectTest, PlayWithoutPositionLeavesThePooledObjectWhereItStands) {
    MakeEffect("Get High Score Effect", 2);
    pooled[0]->GetTransform().SetPosition({4, 5, 6});
    Effect::Play("Get High Score Effect", false);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0}));
    EXPECT_EQ(pooled[0]->GetTransform().Position(), (Vector3{4, 5, 6}));
}

TEST_F(EffectTest, BusMessagePlaysAtItsPositionAndAnUnreadableOneAtZero) {
    MakeEffect("On Remove", 2);
    // Both objects start away from zero, so that the second message shows a real move to zero and
    // not an object left where it was.
    pooled[0]->GetTransform().SetPosition({9, 9, 9});
    pooled[1]->GetTransform().SetPosition({9, 9, 9});

    BroadCast::BroadcastMessage("On Remove", "1.5,-2,0.25");
    EXPECT_EQ(pooled[0]->GetTransform().Position(), (Vector3{1.5f, -2, 0.25f}));

    BroadCast::BroadcastMessage("On Remove", "not a position");
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1}));
    EXPECT_EQ(pooled[1]->GetTransform().Position(), Vector3::Zero());
}

TEST_F(EffectTest, BusMessagesReachOnlyAnActiveEffect) {
    Effect* effect = MakeEffect("On Remove", 1);
    // An inactive effect misses the message for good: after reactivation the count rises to 1, not
    // 2.
    effect->Object().SetActive(false);
    BroadCast::BroadcastMessage("On Remove", "1,1,1");
    EXPECT_EQ(pooled[0]->count, 0);
    effect->Object().SetActive(true);
    BroadCast::BroadcastMessage("On Remove", "1,1,1");
    EXPECT_EQ(pooled[0]->count, 1);
}

TEST_F(EffectTest, ToCameraMovesThePointATenthOfTheWayToTheMainCamera) {
    {
        Scene::Build build(*scene);
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->GetTransform().SetPosition({0, 10, -20});
    }
    MakeEffect("On Choose", 2);
    // The point moves by a tenth of the difference to the camera on each axis: 10 + 0.1 * (0 - 10)
    // = 9, 0 + 0.1 * 10 = 1 and 0 + 0.1 * -20 = -2.
    Effect::Play("On Choose", {10, 0, 0}, true, false);
    const Vector3 p = pooled[0]->GetTransform().Position();
    EXPECT_NEAR(p.x, 9, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, -2, 1e-5);
    // The bus never shifts.
    BroadCast::BroadcastMessage("On Choose", "10,0,0");
    EXPECT_EQ(pooled[1]->GetTransform().Position(), (Vector3{10, 0, 0}));
}

TEST_F(EffectTest, RandomPickTurnsThePoolOneToThreeStepsAndPlaysTheLastTaken) {
    Effect* effect = MakeEffect("Get Higher Score Effect", 5);
    std::set<std::size_t> steps;
    // Sixty rounds are enough to see all three step sizes. If they are equally likely, the chance
    // of missing one is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        const std::deque<GameObject*> before = effect->PoolQueue();
        Effect::Play("Get Higher Score Effect", true);
        // Turning n steps brings the object that stood n-th to the front.
        std::size_t n = 0;
        // The loop ends because turning keeps the same objects in the queue. From A B C D E, two
        // steps give C D E A B, so n is 2 and the object played is B, now at the back. A turn of
        // zero steps would make n - 1 invalid below.
        while (before[n] != effect->PoolQueue().front())
            ++n;
        steps.insert(n);
        GameObject* played = before[n - 1];
        EXPECT_EQ(effect->PoolQueue().back(), played);
        for (const Activations* a : pooled) {
            EXPECT_EQ(a->Object().ActiveSelf(), &a->Object() == played);
        }
        // Without this, objects from earlier rounds would still be active and the check for a
        // single active object would fail.
        EndAll();
    }
    EXPECT_EQ(steps, (std::set<std::size_t>{1, 2, 3}));
}

TEST_F(EffectTest, SecondEffectWithTheSameIdIsRefusedWithAnError) {
    LogCapture log;
    // The first effect keeps the ID, and the second is built but never reached through it, so only
    // the first counter rises.
    Effect* first = MakeEffect("On Choose", 1);
    MakeEffect("On Choose", 1);
    EXPECT_EQ(Effect::Get("On Choose"), first);
    EXPECT_TRUE(log.Contains("Effect 'On Choose'"));
    EXPECT_TRUE(log.Contains("already used"));
    Effect::Play("On Choose", {0, 0, 0}, false, false);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0}));
}

TEST_F(EffectTest, DestroyedEffectLeavesTheRegistry) {
    Effect* effect = MakeEffect("On Choose", 1);
    scene->Destroy(&effect->Object());
    // Destruction takes effect with the frame, so the registry is asked after it.
    Frame();
    EXPECT_EQ(Effect::Get("On Choose"), nullptr);
    Effect::Play("On Choose", {0, 0, 0}, false, false);  // must not touch the dead effect
}

TEST_F(EffectTest, BurstFliesOutAndEndsItselfAfterItsLifetime) {
    GameObject* burst;
    EffectBurst* player;
    {
        Scene::Build build(*scene);
        burst = scene->CreateObject("burst");
        player = burst->AddComponent<EffectBurst>();
        player->lifetime = 0.5f;
        player->spread = 2.0f;
        player->pieceSize = 0.2f;
        scene->CreateObject("piece a", burst);
        scene->CreateObject("piece b", burst);
        // Left inactive here so that the SetActive call below is what starts the burst.
        burst->SetActive(false);
    }
    burst->SetActive(true);
    EXPECT_EQ(burst->Child(0)->GetTransform().LocalScale(), Vector3::One() * 0.2f);
    // Halfway through its 0.5 seconds the burst is still active, and its pieces have left the
    // centre.
    scene->RunFor(0.25f);
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_GT(burst->Child(0)->GetTransform().LocalPosition().Length(), 0.5f);
    // The total of 0.55 seconds passes the lifetime. The pieces then rest at the full spread of 2
    // with a scale of zero.
    scene->RunFor(0.3f);
    EXPECT_FALSE(burst->ActiveSelf());
    EXPECT_NEAR(burst->Child(1)->GetTransform().LocalPosition().Length(), 2.0f, 1e-4);
    EXPECT_EQ(burst->Child(1)->GetTransform().LocalScale(), Vector3::Zero());

    // Played again, it starts over from the centre.
    burst->SetActive(true);
    EXPECT_EQ(burst->Child(0)->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(player->IsPlaying());
}

}  // namespace
}  // namespace tuvelo
