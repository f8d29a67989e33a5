/*
 * Checks a loader that keeps the pictures of several folders and hands them out by name or at
 * random. A level notice makes the pictures free; random picks then use them up until the next
 * notice, and a tile ID keeps the picture it was given during that level. The fixture writes three
 * pictures to Letters and two to Animals, and the counts in the tests rest on these numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/lists/SpriteLoader.h"
#include "core/utilities/LevelNotices.h"
#include "platform/Log.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/PngBytes.h"
#include "platform/sprites/SpriteRegistry.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class SpriteLoaderTest : public test::SceneTest {
protected:
    SpriteLoaderTest() {
        std::filesystem::create_directories(folder / "sprites/Letters");
        std::filesystem::create_directories(folder / "sprites/Animals");
        for (const char* name : {"Cat", "dog", "b"}) {
            folder.Write(std::string("sprites/Letters/") + name + ".png", test::PngHeader(8, 8));
        }
        for (const char* name : {"owl", "fox"}) {
            folder.Write(std::string("sprites/Animals/") + name + ".png", test::PngHeader(8, 8));
        }
    }

    // The folders and the registry are set while the Build scope is open, and the scope closes on
    // return, so the caller receives a loader that is ready for lookups.
    SpriteLoader* Create(std::vector<std::string> folders) {
        Scene::Build build(*scene);
        auto* loader = scene->CreateObject("Sprite Loader")->AddComponent<SpriteLoader>();
        loader->subDirectories = std::move(folders);
        loader->registry = &registry;
        return loader;
    }

    TempFolder folder;
    // Must stay below folder, whose path it takes. It is built before the constructor body writes
    // the files, so the pictures are picked up later, when a folder is loaded.
    SpriteRegistry registry{folder.Path()};
};

TEST_F(SpriteLoaderTest, GetSpriteLowersTheNameButNotTheID) {
    SpriteLoader* loader = Create({"Letters", "Animals"});
    EXPECT_EQ(loader->KeyList(), (std::vector<std::string>{"Letters", "Animals"}));
    // The file is Cat.png, but the lookup compares against the lowered name "cat". The requested
    // ID is not lowered, so "Cat" finds nothing, while the sprite itself keeps its original name.
    ASSERT_NE(loader->GetSprite("cat"), nullptr);
    EXPECT_EQ(loader->GetSprite("cat")->name, "Cat");
    EXPECT_EQ(loader->GetSprite("Cat"), nullptr) << "an ID with a capital never matches";
    EXPECT_EQ(loader->GetSprite("owl"), nullptr) << "\"\" is the first folder only";
    EXPECT_EQ(loader->GetSprite("owl", "Animals")->name, "owl");

    LogCapture log;
    EXPECT_EQ(loader->GetSprite("owl", "Birds"), nullptr);
    EXPECT_TRUE(log.Contains("the folder 'Birds' is not loaded"));
}

TEST_F(SpriteLoaderTest, RandomPicturesAreNotGivenTwiceInALevel) {
    SpriteLoader* loader = Create({"Letters", "Animals"});
    // Has to come before the first random pick, because no picture is free until a level has been
    // announced.
    LevelNotices::OnLevelLoaded.Raise(1);
    std::set<const Sprite*> given;
    // Letters has three pictures, so three picks empty it and the fourth returns null. Animals has
    // its own supply and still answers.
    for (int i = 0; i < 3; ++i) {
        auto sprite = loader->GetRandomSprite(std::vector<std::string>{"Letters"});
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(given.insert(sprite.get()).second) << sprite->name << " twice";
    }
    LogCapture log;
    EXPECT_EQ(loader->GetRandomSprite(std::vector<std::string>{"Letters"}), nullptr);
    EXPECT_TRUE(log.Contains("no free picture left in 'Letters'"));
    EXPECT_NE(loader->GetRandomSprite(std::vector<std::string>{"Animals"}), nullptr);

    LevelNotices::OnLevelLoaded.Raise(2);
    EXPECT_NE(loader->GetRandomSprite(std::vector<std::string>{"Letters"}), nullptr)
        << "a new level frees every picture";
}

TEST_F(SpriteLoaderTest, TileIDKeepsItsPictureForTheLevel) {
    SpriteLoader* loader = Create({"Letters"});
    LevelNotices::OnLevelLoaded.Raise(1);
    // A single string is a tile ID, whereas a vector names folders. The same tile gets the same
    // picture again, and tile "b" gets one that "a" does not hold.
    auto first = loader->GetRandomSprite("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader->GetRandomSprite("a"), first);
    auto other = loader->GetRandomSprite("b");
    EXPECT_NE(other, first);

    std::set<std::string> afterNewLevel;
    // A new draw can repeat the old picture by chance, so 38 levels are played and just two
    // different names are required.
    for (int level = 2; level < 40; ++level) {
        LevelNotices::OnLevelLoaded.Raise(level);
        afterNewLevel.insert(loader->GetRandomSprite("a")->name);
    }
    EXPECT_GT(afterNewLevel.size(), 1u) << "after a new level the picture may differ";
}

TEST_F(SpriteLoaderTest, NoLevelYetMeansNoFreePictures) {
    SpriteLoader* loader = Create({"Letters"});
    LogCapture log;
    EXPECT_EQ(loader->GetRandomSprite("a"), nullptr);
}

TEST_F(SpriteLoaderTest, ListsOfPictures) {
    SpriteLoader* loader = Create({"Letters", "Animals"});
    EXPECT_EQ(loader->GetSprites().size(), 5u);
    EXPECT_EQ(loader->GetSprites("Animals").size(), 2u);
    auto both = loader->GetSprites(std::vector<std::string>{"Animals", "Letters"});
    ASSERT_EQ(both.size(), 5u);
    // Folders follow the order of the request, with Animals first here. Inside a folder the order
    // is by name: fox comes before owl although owl was written first.
    EXPECT_EQ(both[0]->name, "fox");
    EXPECT_TRUE(loader->GetSprites("Birds").empty());
}

TEST_F(SpriteLoaderTest, DisabledLoaderStopsListeningToLevels) {
    SpriteLoader* loader = Create({"Letters"});
    loader->SetEnabled(false);
    // Raised while the loader is disabled, so it misses the notice; enabling it again does not
    // make up for the lost level.
    LevelNotices::OnLevelLoaded.Raise(1);
    loader->SetEnabled(true);
    LogCapture log;
    EXPECT_EQ(loader->GetRandomSprite(std::vector<std::string>{}), nullptr);
}

}  // namespace
}  // namespace tuvelo
