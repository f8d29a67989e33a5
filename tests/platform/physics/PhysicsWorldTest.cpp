/*
 * Checks the physics world as a whole: ray and overlap queries, the layer matrix, and objects that
 * are deactivated, disabled, destroyed or moved while the simulation runs. The query tests place
 * static blocks and ask at once, without running a step; the others let boxes fall and compare
 * where they come to rest. A last group looks at sleeping bodies, which must wake when their
 * support goes away, and at repeatability, where whole runs with the same seed are compared bit by
 * bit.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/Random.h"

namespace tuvelo::test {
namespace {

class PhysicsWorldTest : public PhysicsTest {
protected:
    /// A static unit box at `position` on `layer`.
    GameObject* Block(const std::string& name, Vector3 position, int layer = 0) {
        // The block gets no Rigidbody, so it stays where it is put and can be queried without any
        // simulation.
        GameObject* block = scene->CreateObject(name);
        block->GetTransform().SetPosition(position);
        block->SetLayer(layer);
        block->AddComponent<BoxCollider>();
        return block;
    }
};

TEST_F(PhysicsWorldTest, ARayHitsTheNearestColliderOfAnAllowedLayer) {
    GameObject* near = Block("near", {2, 0, 0}, 8);
    GameObject* middle = Block("middle", {5, 0, 0}, 9);
    GameObject* far = Block("far", {8, 0, 0}, 8);
    const Vector3 origin{-10, 0, 0};
    const Vector3 right{1, 0, 0};

    auto hit = world->Raycast(origin, right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, near);
    EXPECT_EQ(hit->collider, near->GetComponent<Collider>());
    // The block at x = 2 has its near face at 1.5, which is 11.5 from the origin at -10. The
    // limits 11.4 and 11.6 below lie just either side of it.
    EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);

    struct Case {
        LayerMask mask;
        float maxDistance;
        GameObject* expected;
    } cases[] = {
        {1u << 9, kUnlimited, middle},  // the nearer layer-8 block is masked out
        {1u << 8, kUnlimited, near},   {1u << 10, kUnlimited, nullptr},
        {kAllLayers, 11.4f, nullptr},  // stops short of the first face
        {kAllLayers, 11.6f, near},
    };
    for (const Case& c : cases) {
        auto h = world->Raycast(origin, right, c.maxDistance, c.mask);
        EXPECT_EQ(h ? h->object : nullptr, c.expected) << c.mask << " " << c.maxDistance;
    }

    // All hits are expected nearest first; the last face is at 7.5, hence the distance of 17.5.
    auto all = world->RaycastAll(origin, right);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, near);
    EXPECT_EQ(all[1].object, middle);
    EXPECT_EQ(all[2].object, far);
    EXPECT_NEAR(all[2].distance, 17.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RaysThatCannotHitFindNothing) {
    Block("block", {0, 0, 0});
    GameObject* hidden = Block("hidden", {0, 5, 0}, Layers::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(world->Raycast({0, 10, 0}, {0, 0, 0}).has_value()) << "no direction";
    EXPECT_FALSE(world->Raycast({0, 10, 0}, {0, -1, 0}, 0).has_value()) << "no length";
    // A ray that starts inside a collider does not report that collider, and nothing else lies in
    // its way.
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {1, 0, 0}).has_value()) << "from inside";
    auto defaultMask = world->Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(defaultMask.has_value());
    EXPECT_EQ(defaultMask->object->Name(), "block") << "\"Ignore Raycast\" is skipped";
    EXPECT_EQ(world->Raycast({0, 10, 0}, {0, -3, 0}, kUnlimited, kAllLayers)->object, hidden)
        << "unless asked for; the direction need not be a unit vector";
}

TEST_F(PhysicsWorldTest, TriggersAreHitUnlessIgnored) {
    GameObject* zone = Block("zone", {0, 0, 0});
    zone->GetComponent<Collider>()->isTrigger = true;
    GameObject* wall = Block("wall", {3, 0, 0});
    EXPECT_EQ(world->Raycast({-5, 0, 0}, {1, 0, 0})->object, zone);
    EXPECT_EQ(world->Raycast({-5, 0, 0}, {1, 0, 0}, kUnlimited, kAllLayers, QueryTriggers::Ignore)
                  ->object,
              wall);
}

TEST_F(PhysicsWorldTest, OverlapsListTheCollidersTheyTouch) {
    GameObject* a = Block("a", {0, 0, 0});
    GameObject* b = Block("b", {3, 0, 0}, 8);
    Block("c", {10, 0, 0});
    // Turns the result into names, so that the order is compared too and a failure prints
    // something readable.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders)
            out.push_back(c->Object().Name());
        return out;
    };
    // The blocks' facing sides are at x = 0.5 and 2.5, each 1.0 from the centre at 1.5, so a
    // radius of 1.2 touches both and 0.9 touches neither.
    EXPECT_EQ(names(world->OverlapSphere({1.5f, 0, 0}, 1.2f)),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(world->OverlapSphere({1.5f, 0, 0}, 0.9f)), std::vector<std::string>{});
    EXPECT_EQ(names(world->OverlapSphere({1.5f, 0, 0}, 1.2f, 1u << 8)),
              (std::vector<std::string>{"b"}));
    // The second argument holds half extents: 1.2 spans x = 0.3 to 2.7 and reaches both blocks.
    // Turned by 90 degrees about y, the 0.2 side lies along x and the box covers only 1.3 to 1.7.
    EXPECT_EQ(names(world->OverlapBox({1.5f, 0, 0}, {1.2f, 0.2f, 0.2f})),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(
        names(world->OverlapBox({1.5f, 0, 0}, {1.2f, 0.2f, 0.2f}, Quaternion::Euler(0, 90, 0))),
        std::vector<std::string>{});
    (void)a, (void)b;
}

TEST_F(PhysicsWorldTest, TheLayerMatrixDecidesWhatCollides) {
    constexpr int kTile = 8, kGhost = 12, kBox = 11;
    CollisionMatrix matrix;
    // Only this one pair is switched off, so the tile still lands on the floor while the ghost
    // passes through it.
    matrix.SetCollides(kGhost, kBox, false);
    world->SetMatrix(matrix);
    Floor()->SetLayer(kBox);
    GameObject* tile = Box("tile", {0, 2, 0});
    tile->SetLayer(kTile);
    GameObject* ghost = Box("ghost", {5, 2, 0});
    ghost->SetLayer(kGhost);

    Steps(90);
    EXPECT_NEAR(Position(tile).y, 0.5f, 0.01f);
    EXPECT_LT(Position(ghost).y, -2.0f) << "it fell through the floor";

    tile->SetLayer(kGhost);  // a layer change takes effect at the next step
    // Half a second of free fall is about 1.2 m, enough to take the tile from 0.5 to below 0.
    Steps(30);
    EXPECT_LT(Position(tile).y, 0.0f);

    matrix.SetCollides(kGhost, kBox, true);
    world->SetMatrix(matrix);
    GameObject* late = Box("late", {-5, 2, 0});
    late->SetLayer(kGhost);
    Steps(90);
    EXPECT_NEAR(Position(late).y, 0.5f, 0.01f) << "a new matrix applies to every body";
}

TEST_F(PhysicsWorldTest, DeactivatingTakesABodyOutAndReactivatingPutsItBackAtItsTransform) {
    Floor();
    GameObject* box = Box("box", {0, 5, 0});
    Steps(20);
    box->SetActive(false);
    const Vector3 left = Position(box);
    Steps(20);
    EXPECT_EQ(Position(box), left) << "out of the world, nothing moves it";
    // The ray ends at y = 0.6, short of the floor, and passes the place where the box was left, so
    // any hit would be the deactivated box.
    EXPECT_FALSE(world->Raycast({0, 10, 0}, {0, -1, 0}, 9.4f).has_value());

    // The position is set while the box is out of the world; on reactivation the body must start
    // from here and not from where it was left.
    box->GetTransform().SetPosition({3, 2, 0});
    box->SetActive(true);
    // It was falling at more than 3 m/s when it was taken out, and that speed must not come back
    // with it.
    EXPECT_EQ(Body(box).Velocity(), Vector3::Zero()) << "it comes back at rest";
    Steps(1);
    EXPECT_NEAR(Position(box).x, 3, 1e-5f);
    EXPECT_LT(Position(box).y, 2.0f);
    Steps(90);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.01f);
}

TEST_F(PhysicsWorldTest, RemovingTheFloorLetsWhatLiesOnItFall) {
    GameObject* floor = Floor();
    GameObject* box = Box("box", {0, 0.5f, 0});
    Steps(200);
    // The test needs a sleeping body: an awake one would fall without showing that the removal
    // wakes it.
    ASSERT_TRUE(Body(box).IsSleeping());

    floor->GetComponent<Collider>()->SetEnabled(false);
    Steps(30);
    EXPECT_LT(Position(box).y, 0.0f) << "a disabled collider holds nothing up";
    floor->GetComponent<Collider>()->SetEnabled(true);
    box->GetTransform().SetPosition({0, 2, 0});
    Steps(90);
    EXPECT_NEAR(Position(box).y, 0.5f, 0.01f);

    scene->Destroy(floor);
    // Runs a frame after the destroy call before the fall is timed. The floor pointer is not used
    // from here on.
    Frame();
    Steps(30);
    EXPECT_LT(Position(box).y, 0.0f);
    for (const RaycastHit& hit : world->RaycastAll({0, 10, 0}, {0, -1, 0})) {
        EXPECT_EQ(hit.object, box) << "the floor is gone";
    }
}

/// Drops 60 boxes, seeded, into a walled pit and answers every pose after three seconds.
std::vector<float> DropSixtyBoxes(Scene& scene) {
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    (void)physics;
    auto wall = [&](Vector3 position, Vector3 size) {
        GameObject* w = scene.CreateObject("wall");
        w->GetTransform().SetPosition(position);
        w->AddComponent<BoxCollider>()->size = size;
    };
    // The ground's top is at 0 and the walls' inner faces are at 4 on each side, up to a height of
    // 10.
    wall({0, -0.5f, 0}, {8, 1, 8});
    wall({-4.5f, 5, 0}, {1, 10, 8});
    wall({4.5f, 5, 0}, {1, 10, 8});
    wall({0, 5, -4.5f}, {8, 10, 1});
    wall({0, 5, 4.5f}, {8, 10, 1});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 60; ++i) {
        GameObject* box = scene.CreateObject("box");
        // A box reaches at most about 0.65 from its centre, so with centres within 3 of the axis
        // and at least 1 above the ground it starts clear of the walls and ground in any rotation.
        // The braced list evaluates the three random calls from left to right, which fixes the
        // order in which numbers are drawn.
        box->GetTransform().SetPosition(
            {Random::Range(-3.0f, 3.0f), Random::Range(1.0f, 12.0f), Random::Range(-3.0f, 3.0f)});
        box->GetTransform().SetRotation(Random::RotationUniform());
        box->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>()->size = {0.9f, 0.9f, 0.3f};
        boxes.push_back(box);
    }
    scene.RunFor(3);
    std::vector<float> poses;
    for (GameObject* box : boxes) {
        const Vector3 p = box->GetTransform().Position();
        const Quaternion q = box->GetTransform().Rotation();
        // Seven floats per box, position first; the height check in the test below relies on this
        // layout.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(PhysicsWorldTest, TheSameSeedGivesBitIdenticalPoses) {
    // Drops the fixture's scene first, as each run builds a scene of its own.
    scene.reset();
    auto run = [](std::uint64_t seed) {
        Statics::ResetAll();
        // Seeding follows the reset, so the reset cannot undo it.
        Random::Seed(seed);
        Scene s;
        return DropSixtyBoxes(s);
    };
    const std::vector<float> first = run(7);
    const std::vector<float> second = run(7);
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes rather than values, since == would take 0 and -0 as equal. The size check
    // above keeps the read within both arrays.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_NE(first, run(8)) << "another seed, another heap";
    float highest = 0;
    // Index 1 is the first box's y, and each step of 7 leads to the next box's y.
    for (std::size_t i = 1; i < first.size(); i += 7)
        highest = std::max(highest, first[i]);
    EXPECT_LT(highest, 8.0f) << "they fell and piled up";
}

TEST_F(PhysicsWorldTest, AStaticColliderThatMovesCarriesNothingButWakesWhatRestsOnIt) {
    GameObject* floor = Floor();
    GameObject* box = Box("box", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(Body(box).IsSleeping());
    // The floor is 1 thick, so a centre at -2.5 puts its top at -2, and a box resting there has
    // its centre at -1.5.
    floor->GetTransform().SetPosition({0, -2.5f, 0});
    // No step has run since the move. The ray starts at -1, below the sleeping box, so it meets
    // only the floor.
    EXPECT_EQ(world->Raycast({0, -1, 0}, {0, -1, 0}, 5)->point.y, -2) << "queries see it at once";
    Steps(90);
    EXPECT_NEAR(Position(box).y, -1.5f, 0.01f) << "the box fell onto the floor's new place";
}

}  // namespace
}  // namespace tuvelo::test
