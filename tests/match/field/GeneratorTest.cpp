#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/field/Generator.h"
#include "match/field/LevelContent.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

Emoji Picture(std::vector<std::string> words) {
    return Emoji{"picture", std::move(words), "1f431"};
}

/// A generator over levels made in the test, with a tile template of just a `Tile` and a
/// tutorial template that only counts its copies.
class GeneratorTest : public test::SceneTest {
protected:
    GeneratorTest() {
        scene->RegisterTemplate("Tile", [](Scene& s) {
            GameObject* o = s.CreateObject("Tile");
            o->AddComponent<Tile>();
            return o;
        });
        scene->RegisterTemplate("Tutorial", [this](Scene& s) {
            ++tutorials;
            return s.CreateObject("Tutorial");
        });
        settings.SetString("tutorial completed", "yes");
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* min = scene->CreateObject("min");
        min->GetTransform().SetPosition({-1, 2, -3});
        GameObject* max = scene->CreateObject("max");
        max->GetTransform().SetPosition({1, 4, 3});
        generator = scene->CreateObject("Generator")->AddComponent<Generator>();
        generator->levelMinBoarder = &min->GetTransform();
        generator->levelMaxBoarder = &max->GetTransform();
        generator->levels = &levels;
        generator->notepad = &notepad;
        generator->settings = &settings;
        generated = Generator::OnGenerated.Subscribe(
            [this](const std::vector<std::string>& ids) { announced.push_back(ids); });
    }
    /// Plays `level` of `groups` by entering LOAD.
    void Load(std::vector<EmojiGroup> groups, int level = 0) {
        levels = LevelContent("levels", std::move(groups));
        notepad.Add("level", std::to_string(level), false);
        manager->ChangeStateTo(AppState::LOAD);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (Tile* t : generator->currentTiles)
            names.push_back(t->Object().Name());
        return names;
    }

    TempFolder folder;
    MemorySettingsStore settings;
    Notepad notepad;
    LevelContent levels;
    GameManager* manager = nullptr;
    Generator* generator = nullptr;
    int tutorials = 0;
    std::vector<std::vector<std::string>> announced;
    Subscription generated;
};

TEST(GeneratorGroups, LevelsCycleThroughTheGroupsWithGroupZeroOnlyFirst) {
    const struct {
        int level, count, group;
    } cases[] = {
        {0, 10, 0},  {1, 10, 1},  {9, 10, 9}, {10, 10, 1}, {11, 10, 1}, {20, 10, 1},
        {21, 10, 1}, {12, 10, 2}, {0, 1, 0},  {3, 1, 0},   {-4, 10, 0}, {5, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Generator::GroupIndex(c.level, c.count), c.group)
            << "level " << c.level << " of " << c.count << " groups";
    }
}

TEST_F(GeneratorTest, EveryPieceOfEveryWordBecomesOneNamedTile) {
    Load({EmojiGroup{{Picture({"a.b", "b.c"})}}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tile a, i:0, j: 0, 0", "Tile b, i:0, j: 0, 1",
                                                 "Tile b, i:0, j: 1, 0", "Tile c, i:0, j: 1, 1"}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(Tile::ChoosableTiles("b").size(), 2u);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_EQ(tutorials, 0);
}

TEST_F(GeneratorTest, CapitalsAreAnnouncedAsWrittenButTilesAreLowered) {
    Load({EmojiGroup{{Picture({"C.a.T"})}}});
    EXPECT_EQ(announced.at(0), (std::vector<std::string>{"C", "a", "T"}));
    EXPECT_EQ(Tile::ExtractIDs(generator->currentTiles), (std::vector<std::string>{"c", "a", "t"}));
}

TEST_F(GeneratorTest, TilesFallInsideTheCornersAtRandomOrientations) {
    Load({EmojiGroup{{Picture({"a.b.c.d.e.f.g.h"})}}});
    int turned = 0;
    for (Tile* tile : generator->currentTiles) {
        const Vector3 p = tile->GetTransform().Position();
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 2 && p.y <= 4 && p.z >= -3 && p.z <= 3)
            << ToString(p);
        turned += Quaternion::SameRotation(tile->GetTransform().Rotation(), Quaternion::Identity())
                      ? 0
                      : 1;
    }
    EXPECT_EQ(turned, 8);
}

TEST_F(GeneratorTest, TheLevelNotePicksTheGroup) {
    std::vector<EmojiGroup> groups;
    for (const char* word : {"z.e.r.o", "o.n.e", "t.w.o"})
        groups.push_back({{Picture({word})}});
    Load(groups, 2);
    EXPECT_EQ(announced.back(), (std::vector<std::string>{"t", "w", "o"}));
    Load(groups, 3);  // a multiple of the count plays group 1
    EXPECT_EQ(announced.back(), (std::vector<std::string>{"o", "n", "e"}));
}

TEST_F(GeneratorTest, LevelsTheGroupsCannotServePlayGroupZeroAndSaySo) {
    const std::vector<EmojiGroup> one{{{Picture({"o.n.l.y"})}}};
    for (int level : {4, -1}) {
        LogCapture log;
        Load(one, level);
        EXPECT_EQ(announced.back().size(), 4u) << level;
        EXPECT_TRUE(log.Contains("level " + std::to_string(level) + " has no group among 1"))
            << level;
    }
}

TEST_F(GeneratorTest, NoGroupsOrAnEmptyGroupGiveAnEmptyFieldAndStillTheMainMenu) {
    {
        LogCapture log;
        Load({});
        EXPECT_TRUE(log.Contains("there are no levels"));
    }
    EXPECT_TRUE(generator->currentTiles.empty());
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    Load({EmojiGroup{}});
    EXPECT_TRUE(announced.back().empty());
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(GeneratorTest, UntilTheTutorialIsCompletedLoadStartsTheTutorialInstead) {
    for (const char* value : {"", "no"}) {
        if (*value == 0) {
            settings.DeleteKey("tutorial completed");
        } else {
            settings.SetString("tutorial completed", value);
        }
        Load({EmojiGroup{{Picture({"a.b"})}}});
        EXPECT_EQ(manager->State, AppState::TUTORIAL) << value;
        EXPECT_TRUE(generator->currentTiles.empty());
    }
    EXPECT_EQ(tutorials, 2);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(Tile::GetCurrentActiveTiles().empty());
}

TEST_F(GeneratorTest, DeletePrefClearsTheWholeStore) {
    settings.SetInt("coins", 5);
    generator->DeletePref();
    EXPECT_FALSE(settings.HasKey("coins"));
    EXPECT_FALSE(generator->IsTutorialCompleted());
}

TEST_F(GeneratorTest, ATemplateWithoutATileIsReportedAndSkipped) {
    scene->RegisterTemplate("Rock", [](Scene& s) { return s.CreateObject("Rock"); });
    generator->sample = "Rock";
    LogCapture log;
    Load({EmojiGroup{{Picture({"a"})}}});
    EXPECT_TRUE(log.Contains("the template 'Rock' makes no tile"));
    EXPECT_TRUE(generator->currentTiles.empty());
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

}  // namespace
}  // namespace tuvelo
