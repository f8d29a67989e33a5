/*
 * Fills an ID list from the templates filed under one resource folder. The call makes copies to
 * read their IDs, so the test also checks the side effects: the copies must not wake up and must
 * be gone after a frame.
 */
#include <gtest/gtest.h>

#include "core/lists/IDList.h"
#include "levels/LevelComponent.h"
#include "levels/LevelResources.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Counts its wake-ups, so a test can see a template copy that was never woken.
struct Loud : LevelComponent {
    void Awake() override { ++woken; }
    static inline int woken = 0;
};

using LevelResourcesTest = test::SceneTest;

TEST_F(LevelResourcesTest, IDListFromResourceTakesEveryFiledTemplateWithoutWakingIt) {
    scene->RegisterTemplate("Tiles/Animals/cat", [](Scene& s) {
        GameObject* o = s.CreateObject("cat");
        o->AddComponent<Loud>()->id = "cat";
        return o;
    });
    scene->RegisterTemplate("Tiles/Animals/dog", [](Scene& s) {
        GameObject* o = s.CreateObject("dog");
        // The ID sits on a child object here, so the search has to go below the template's root.
        s.CreateObject("paw", o)->AddComponent<LevelComponent>()->id = "dog";
        return o;
    });
    LevelResources::Add("Tiles/Animals", "Tiles/Animals/cat");
    LevelResources::Add("Tiles/Animals", "Tiles/Animals/dog");
    // The same template under a second folder; it must not raise the count of 2.
    LevelResources::Add("Tiles/Plants", "Tiles/Animals/dog");

    Log::SetDevMode(true);
    LogCapture log;
    IDList list("animals");
    EXPECT_EQ(CreateIDListFromResource(list, *scene), 2);
    Log::SetDevMode(false);
    EXPECT_TRUE(list.IsValid("cat"));
    EXPECT_TRUE(list.IsValid("dog"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(log.Contains("2 Added!"));
    EXPECT_EQ(Loud::woken, 0);
    Frame();
    EXPECT_EQ(scene->FindByName("cat"), nullptr);
}

}  // namespace
}  // namespace tuvelo
