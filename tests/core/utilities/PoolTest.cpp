/*
 * Checks that a pool hands out the objects below its own in a fixed cycle, and gives null when
 * there are none.
 */
#include <gtest/gtest.h>

#include "core/utilities/Pool.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

using PoolTest = test::SceneTest;

TEST_F(PoolTest, GetCyclesThroughTheHierarchyDepthFirst) {
    GameObject* root = scene->CreateObject("pool");
    GameObject* a = scene->CreateObject("A", root);
    GameObject* a1 = scene->CreateObject("A1", a);
    GameObject* b = scene->CreateObject("B", root);
    Pool* pool = root->AddComponent<Pool>();

    std::vector<GameObject*> given;
    // Six calls on three objects go round twice. `A1` comes before `B` because children are
    // visited before the next sibling.
    for (int i = 0; i < 6; ++i)
        given.push_back(&pool->Get()->Object());
    EXPECT_EQ(given, (std::vector<GameObject*>{a, a1, b, a, a1, b}));
    EXPECT_EQ(pool->transforms.size(), 3u) << "its own transform leaves the queue";
}

TEST_F(PoolTest, EmptyPoolGivesNothing) {
    Pool* pool = scene->CreateObject("empty")->AddComponent<Pool>();
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get(), nullptr);
}

}  // namespace
}  // namespace tuvelo
