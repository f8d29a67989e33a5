/*
 * Checks how colliders get their shape from the object's scale and from their own fields, and how
 * a body behaves when either changes in mid-run. The tests put boxes and spheres over a static
 * floor, run a fixed number of frames and compare the height where the body settles with one
 * worked out from half extents. Some add rays to probe the shape itself. Since the fixture makes
 * one frame one step of 1/60 s, every step count is also a length of simulated time.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace tuvelo::test {
namespace {

using ColliderTest = PhysicsTest;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(ColliderTest, CollidersRestAtTheHeightTheirShapeAndWorldScaleGive) {
    struct Case {
        const char* name;
        bool sphere;
        Vector3 center;
        Vector3 scale;
        float restingY;
    } cases[] = {
        {"unit box", false, {0, 0, 0}, {1, 1, 1}, 0.5f},
        {"box scaled 2", false, {0, 0, 0}, {2, 2, 2}, 1.0f},
        {"tall box", false, {0, 0, 0}, {1, 3, 1}, 1.5f},
        {"box on a raised centre", false, {0, 0.5f, 0}, {1, 1, 1}, 0.0f},
        {"raised centre, scaled 2", false, {0, 0.5f, 0}, {2, 2, 2}, 0.0f},
        {"sphere", true, {0, 0, 0}, {1, 1, 1}, 0.5f},
        {"sphere takes the largest axis", true, {0, 0, 0}, {0.5f, 3, 1}, 1.5f},
    };
    Floor(0, {100, 1, 100});
    std::vector<GameObject*> objects;
    float x = -40;
    for (const Case& c : cases) {
        GameObject* o = scene->CreateObject(c.name);
        // Places the bodies 8 apart, from x = -32 to 16. The widest is 3 across, so none touches
        // another, and all land on the floor, which spans -50 to 50.
        o->GetTransform().SetPosition({x += 8, 4, 0});
        o->GetTransform().SetLocalScale(c.scale);
        o->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
        if (c.sphere) {
            o->AddComponent<SphereCollider>()->center = c.center;
        } else {
            o->AddComponent<BoxCollider>()->center = c.center;
        }
        objects.push_back(o);
    }
    Steps(150);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_NEAR(Position(objects[i]).y, cases[i].restingY, 0.02f) << cases[i].name;
    }
}

TEST_F(ColliderTest, AScaleGrowingFromZeroGrowsTheCollider) {
    Floor();
    // At full size its lower face is at 0.3 - 0.5 = -0.2, which leaves 0.2 to be pushed out once
    // it has grown.
    GameObject* tile = Box("tile", {0, 0.3f, 0});   // grown, it will stick into the floor
    tile->GetTransform().SetLocalScale({0, 0, 0});  // as a tile waiting for its appearance
    Body(tile).useGravity = false;
    Steps(5);
    EXPECT_TRUE(Finite(Position(tile)));
    EXPECT_EQ(Position(tile), Vector3(0, 0.3f, 0)) << "a tiny body sits still";

    for (int i = 1; i <= 30; ++i) {  // a scale tween to 1 over half a second
        tile->GetTransform().SetLocalScale(Vector3::One() * (i / 30.0f));
        Frame();
    }
    Body(tile).useGravity = true;
    Steps(120);
    EXPECT_NEAR(Position(tile).y, 0.5f, 0.02f) << "pushed out of the floor and resting on it";
    auto hit = world->Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST_F(ColliderTest, WhatRestsOnAShrinkingBodySinksWithItAndABodyKeepsItsPlaceInTheWorld) {
    Floor();
    GameObject* below = Box("below", {0, 0.5f, 0});
    GameObject* above = Box("above", {0, 1.5f, 0});
    for (GameObject* o : {below, above})
        Body(o).constraints = RigidbodyConstraints::FreezeRotation;
    Steps(90);  // long enough for both to fall asleep
    EXPECT_NEAR(Position(above).y, 1.5f, 0.02f);
    Body(below).SetVelocity({0, 0, 0});
    for (int i = 1; i <= 120; ++i) {  // a slow melt to half size over two seconds
        // The scale ends at 0.5, so the lower box then has a half height of 0.25 and its top at
        // 0.5; the upper box, still of full size, should rest at 0.5 + 0.5 = 1.
        below->GetTransform().SetLocalScale(Vector3::One() * (1 - 0.5f * i / 120.0f));
        Frame();
    }
    Steps(60);
    EXPECT_NEAR(Position(below).y, 0.25f, 0.03f) << "it shrank about its centre and fell";
    EXPECT_NEAR(Position(above).y, 1.0f, 0.03f) << "the one on it followed it down";
}

TEST_F(ColliderTest, EachColliderOfABodyAnswersForItself) {
    Floor();
    GameObject* table = scene->CreateObject("table");
    table->GetTransform().SetPosition({0, 3, 0});
    table->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    auto* top = table->AddComponent<BoxCollider>();
    top->size = {2, 0.2f, 2};
    auto* leg = table->AddComponent<BoxCollider>();
    leg->size = {0.2f, 1, 0.2f};
    // The leg's lower end is 0.6 + 0.5 = 1.1 below the table's origin, which gives the resting
    // height checked below.
    leg->center = {0, -0.6f, 0};
    auto* bell = table->AddComponent<SphereCollider>();
    bell->isTrigger = true;  // moves with the table but holds nothing up
    bell->radius = 3;
    Steps(120);
    EXPECT_NEAR(Position(table).y, 1.1f, 0.02f) << "it stands on its leg";

    EXPECT_EQ(
        world->Raycast({0, 1.1f, -5}, {0, 0, 1}, kUnlimited, kAllLayers, QueryTriggers::Ignore)
            ->collider,
        top);
    EXPECT_EQ(
        world->Raycast({0, 0.3f, -5}, {0, 0, 1}, kUnlimited, kAllLayers, QueryTriggers::Ignore)
            ->collider,
        leg);
    // With triggers included, the bell is met first: its surface is about 2.9 in front of the
    // axis, the leg's face only 0.1.
    EXPECT_EQ(world->Raycast({0, 0.3f, -5}, {0, 0, 1})->collider, bell);
    EXPECT_EQ(leg->AttachedRigidbody(), table->GetComponent<Rigidbody>());
}

TEST_F(ColliderTest, ACollidersFieldsMayChangeWhileItIsInTheWorld) {
    Floor();
    GameObject* box = Box("box", {0, 0.5f, 0});
    Steps(30);
    auto* collider = box->GetComponent<BoxCollider>();
    collider->size = {1, 3, 1};
    Steps(90);
    EXPECT_NEAR(Position(box).y, 1.5f, 0.02f);

    collider->material.bounciness = 1;
    box->GetTransform().SetPosition({0, 5, 0});
    float highestAfterBounce = 0;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Heights count only from the first upward velocity on; otherwise the drop height of 5
        // would be the maximum.
        landed = landed || Body(box).Velocity().y > 0;
        if (landed)
            highestAfterBounce = std::max(highestAfterBounce, Position(box).y);
    }
    // Average of 1 and the floor's 0: it comes back up, but not all the way.
    EXPECT_GT(highestAfterBounce, 2.0f);
    // The centre falls 3.5, from 5 to 1.5. With a bounciness of 0.5 it regains about a quarter of
    // that, reaching roughly 2.4.
    EXPECT_LT(highestAfterBounce, 4.5f);
}

}  // namespace
}  // namespace tuvelo::test
