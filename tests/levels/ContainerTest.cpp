/*
 * Checks how a container keeps its list of contents in step with the object tree. Contents get in
 * by activation, which collects what already hangs below the object, by Add, or by a rebuild with
 * ResetChilds; they leave by Remove, RemoveChilds or the destruction of their object. Destruction
 * takes effect at the end of a frame, so tests that destroy something run a frame before they look
 * at the tree again.
 */
#include <gtest/gtest.h>

#include "levels/Container.h"
#include "platform/GameObject.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class ContainerTest : public test::SceneTest {
protected:
    /// A child object of `parent`, with a level component of that ID unless `id` is null.
    GameObject* Child(GameObject* parent, const char* name, const char* id) {
        GameObject* object = scene->CreateObject(name, parent);
        if (id != nullptr)
            object->AddComponent<LevelComponent>()->id = id;
        return object;
    }
};

TEST_F(ContainerTest, ActivationTakesTheDirectChildComponentsInChildOrder) {
    Container* container = nullptr;
    {
        // The container is added before its children here, and collects them only when this block
        // closes and the objects activate.
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject("box");
        container = root->AddComponent<Container>();
        Child(root, "a", "apple");
        Child(root, "plain", nullptr);
        GameObject* b = Child(root, "b", "banana");
        Child(b, "grandchild", "seed");  // not a direct child
        Child(root, "c", "cherry");
    }
    ASSERT_EQ(container->Count(), 3);
    EXPECT_EQ(container->Item(0)->ID(), "apple");
    // Positions count contents, not child objects: "plain" has no component and takes no slot, so
    // banana is 1 although its object is the third child.
    EXPECT_EQ(container->Item(1)->ID(), "banana");
    EXPECT_EQ(container->Last()->ID(), "cherry");
    EXPECT_EQ(container->First(), container->Item(0));
    EXPECT_EQ(container->Item(3), nullptr);
    EXPECT_EQ(container->GetContentSceneObject(1)->Name(), "b");
    EXPECT_EQ(container->Item(1)->GetContainer(), container);
}

TEST_F(ContainerTest, AddAndRemoveMoveParentsAndKeepEachContentOnce) {
    GameObject* root = scene->CreateObject("box");
    auto* container = root->AddComponent<Container>();
    GameObject* outsider = Child(nullptr, "loose", "pear");
    auto* pear = outsider->GetComponent<LevelComponent>();

    container->Add(*pear, true);
    // The repeat must not list the component twice.
    container->Add(*pear, true);
    EXPECT_EQ(container->Count(), 1);
    EXPECT_EQ(outsider->Parent(), root);

    GameObject* stranger = Child(nullptr, "stranger", "plum");
    // A new parent is given here too, but since plum is not a content it must not be applied.
    container->Remove(*stranger->GetComponent<LevelComponent>(), root);
    EXPECT_EQ(container->Count(), 1);  // not a content: nothing changes
    EXPECT_EQ(stranger->Parent(), nullptr);

    GameObject* shelf = scene->CreateObject("shelf");
    // Removal by position drops the entry, moves the object under the given parent and clears the
    // component's link to its container.
    container->Remove(0, shelf);
    EXPECT_EQ(container->Count(), 0);
    EXPECT_EQ(outsider->Parent(), shelf);
    EXPECT_EQ(pear->GetContainer(), nullptr);
}

TEST_F(ContainerTest, AddChildsTakesEveryActiveComponentBelowItselfFirst) {
    GameObject* root = scene->CreateObject("box");
    auto* container = root->AddComponent<Container>();
    GameObject* a = Child(root, "a", "apple");
    Child(a, "a1", "seed");
    Child(root, "off", "ghost")->SetActive(false);
    Child(root, "b", "banana");

    // The walk goes down before it goes on: the container itself, apple, apple's child seed, then
    // banana. Ghost is skipped because its object is inactive. Unlike activation, this also takes
    // grandchildren and the container.
    container->ResetChilds();
    ASSERT_EQ(container->Count(), 4);
    EXPECT_EQ(container->Item(0), container);
    EXPECT_EQ(container->Item(1)->ID(), "apple");
    EXPECT_EQ(container->Item(2)->ID(), "seed");
    EXPECT_EQ(container->Item(3)->ID(), "banana");
}

TEST_F(ContainerTest, DestroyedContentsLeaveTheList) {
    GameObject* root = scene->CreateObject("box");
    Child(root, "a", "apple");
    Child(root, "b", "banana");
    auto* container = root->AddComponent<Container>();
    ASSERT_EQ(container->Count(), 2);

    scene->Destroy(container->GetContentSceneObject(0));
    Frame();
    ASSERT_EQ(container->Count(), 1);
    EXPECT_EQ(container->Item(0)->ID(), "banana");

    // The list is empty at once, but the child objects are expected to be gone only after the next
    // frame.
    container->RemoveChilds();
    EXPECT_EQ(container->Count(), 0);
    Frame();
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(ContainerTest, ARandomPickDrawsFromTheContentsNotTheChildObjects) {
    GameObject* root = scene->CreateObject("box");
    for (int i = 0; i < 5; ++i)
        Child(root, "plain", nullptr);  // children without a component
    Child(root, "a", "apple");
    auto* container = root->AddComponent<Container>();
    ASSERT_EQ(container->Count(), 1);
    // A draw over the six child objects would hit the one component once in six times, so twenty
    // hits in a row show that the range is the content list.
    for (int draw = 0; draw < 20; ++draw)
        ASSERT_NE(container->GetRandomContent(), nullptr) << "draw " << draw;
    container->RemoveChilds();
    EXPECT_EQ(container->GetRandomContent(), nullptr);
    EXPECT_EQ(container->GetRandomContentSceneObject(), nullptr);
}

TEST_F(ContainerTest, AcceptsOnlyItsIDsAndDrawsContentsByChildPosition) {
    GameObject* root = scene->CreateObject("box");
    Child(root, "a", "apple");
    auto* container = root->AddComponent<Container>();
    container->acceptables.list = {Acceptable("apple")};
    EXPECT_TRUE(container->IsInAcceptableID("apple"));
    EXPECT_FALSE(container->IsInAcceptableID("Apple"));
    EXPECT_EQ(container->GetRandomContent()->ID(), "apple");
    EXPECT_EQ(container->GetRandomContentSceneObject()->Name(), "a");
}

}  // namespace
}  // namespace tuvelo
