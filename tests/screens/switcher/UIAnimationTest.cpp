/*
 * Checks that a panel's elements grow in one after another, that the finish event fires once per
 * activation, and that hiding and showing the panel plays it all again.
 */
#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "screens/switcher/UIAnimation.h"

namespace tuvelo::test {
namespace {

using UIAnimationTest = SwitcherTest;

TEST_F(UIAnimationTest, ElementsPopInOneAfterAnotherOnEveryActivation) {
    GameObject* panel = scene->CreateObject("Panel", canvasObject);
    panel->AddComponent<RectTransform>();
    // Kept inactive while it is filled, so that the first round of the loop is a true activation.
    panel->SetActive(false);
    auto* pop = panel->AddComponent<UIAnimation>();
    std::vector<Transform*> elements;
    for (int i = 0; i < 3; ++i) {
        GameObject* e = scene->CreateObject("Element", panel);
        pop->animateds.push_back(e->AddComponent<RectTransform>());
        elements.push_back(&e->GetTransform());
    }
    pop->animateds.push_back(nullptr);  // a missing entry is passed over
    int finished = 0;
    pop->OnAnimationFinish.AddListener([&] { ++finished; });

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel->SetActive(true);
        // Read before a frame has run: the activation itself must set the scale to zero, in the
        // second round from the 1 that the first one left.
        for (Transform* e : elements)
            EXPECT_EQ(e->LocalScale(), Vector3::Zero());
        // Element i starts 0.1 s × i after activation and settles 0.6 s later.
        scene->RunFor(0.15f, 0.05f);
        // At 0.15 s element 0 has been growing since 0 and element 1 since 0.1, while element 2
        // waits until 0.2. The last one settles at 0.2 + 0.6 = 0.8 s, within the 1 s run in total.
        EXPECT_GT(elements[0]->LocalScale().x, 0);
        EXPECT_GT(elements[1]->LocalScale().x, 0);
        EXPECT_EQ(elements[2]->LocalScale().x, 0);
        scene->RunFor(0.85f, 0.05f);
        for (Transform* e : elements)
            EXPECT_FLOAT_EQ(e->LocalScale().x, 1);
        EXPECT_EQ(finished, round + 1);
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace tuvelo::test
