/*
 * Saves levels from a scene, loads them back and checks that nothing is lost on the way. The
 * creator turns the contents of the containers into records, and a load turns records back into
 * template copies; level files carry the same records as JSON. The link list maps an endless run
 * of played indexes onto the designed levels. The level manager fills a scene differently: it
 * picks tiles, places and timers by level number from resource folders. Both loaders run when the
 * game manager enters LOAD, which its first run does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "core/utilities/LevelNotices.h"
#include "levels/Container.h"
#include "levels/LevelResources.h"
#include "levels/components/Movers.h"
#include "levels/store/LevelCreator.h"
#include "levels/store/LevelFile.h"
#include "levels/store/LevelManager.h"
#include "levels/store/LevelRoundTrip.h"
#include "platform/Log.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// A scene with two containers ("rocks" and "movers") under the store's container, and
/// templates for a rock and a mover.
class LevelStoreTest : public test::SceneTest {
protected:
    // The build stays open to the end of the constructor, so lists, containers and data folder are
    // wired before the components start. The creator gets plain pointers to the fixture's members,
    // so it sees what a test adds to them later.
    LevelStoreTest() {
        scene->RegisterTemplate("rock", [](Scene& s) {
            GameObject* o = s.CreateObject("rock");
            o->AddComponent<LevelComponent>()->id = "rock";
            return o;
        });
        scene->RegisterTemplate("mover", [](Scene& s) {
            GameObject* o = s.CreateObject("mover");
            o->AddComponent<MovingEnviroment>()->id = "mover";
            return o;
        });
        templates.Add({"rock", "rock"});
        templates.Add({"mover", "mover"});
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        GameObject* root = scene->CreateObject("Containers");
        auto* all = root->AddComponent<Container>();
        rocks = scene->CreateObject("Rocks", root)->AddComponent<Container>();
        rocks->acceptables.list = {Acceptable("rock")};
        movers = scene->CreateObject("Movers", root)->AddComponent<Container>();
        movers->acceptables.list = {Acceptable("mover")};
        creator = scene->CreateObject("Level Creator")->AddComponent<LevelCreator>();
        creator->infoCenter = &notepad;
        creator->levelComponents = &templates;
        creator->levelsList = &file.levels;
        creator->specialLevelList = &file.specialLevels;
        creator->levelLinkList = &file.links;
        creator->containers = all;
    }
    // Puts a copy into the container that fits its ID and makes it a child there. The quarter turn
    // gives the saved rotation a value that a lost field could not match.
    LevelComponent* Place(const char* templateName, Vector3 at) {
        GameObject* o = scene->Instantiate(templateName, at, Quaternion::Euler(0, 90, 0));
        auto* c = o->GetComponent<LevelComponent>();
        (c->ID() == "rock" ? rocks : movers)->Add(*c, true);
        return c;
    }
    std::vector<std::string> Names(const Container* c) const {
        std::vector<std::string> names;
        for (LevelComponent* item : c->Contents())
            names.push_back(item->Object().Name());
        return names;
    }

    TempFolder folder;
    Notepad notepad;
    LevelComponentList templates{"templates"};
    LevelFile file;
    GameManager* manager = nullptr;
    Container* rocks = nullptr;
    Container* movers = nullptr;
    LevelCreator* creator = nullptr;
};

TEST_F(LevelStoreTest, ASavedLevelLoadsBackAsNumberedCopiesWithTheirPosesAndData) {
    {
        LogCapture quiet;
        Frame();  // the launch's LOAD, with no level saved yet
    }
    Place("rock", {1, 0, 0})->GetTransform().SetLocalScale({2, 2, 2});
    Place("rock", {2, 0, 0});
    auto* mover = static_cast<MovingEnviroment*>(Place("mover", {0, 0, 5}));
    mover->duration = 2.5f;
    mover->destination = {1, 0, -3};
    // Records follow the order of the containers, rocks before movers, so the mover is record 2.
    creator->SaveAsNew();
    ASSERT_EQ(creator->LevelCount(), 1);
    const LevelDetails saved = file.levels.Item(0);
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(saved.Item(2)->OtherData, "2.5|1,0,-3");
    EXPECT_EQ(saved.ItemsWithID("rock").size(), 2u);

    std::vector<int> loaded;
    Subscription sub = LevelNotices::OnLevelLoaded.Subscribe([&](int n) { loaded.push_back(n); });
    // Load empties the containers before it fills them. The new copies are listed right away,
    // while the old objects live until the end of the frame.
    ASSERT_TRUE(creator->Load(0, true));
    Frame();  // the old copies go at the end of the frame
    EXPECT_EQ(Names(rocks), (std::vector<std::string>{"[000] rock [Load Count: 0]",
                                                      "[001] rock [Load Count: 0]"}));
    // The number runs on across containers, so the mover is 002. The load count in the name is
    // taken before the counter goes up: 0 for the first load, 1 for the second, after which
    // loadCounter is 2.
    EXPECT_EQ(Names(movers), std::vector<std::string>{"[002] mover [Load Count: 0]"});
    EXPECT_EQ(loaded, std::vector<int>{0});
    EXPECT_TRUE(creator->CreateLevelDetailsFromCurrentScene().Equals(saved))
        << "positions, rotations, scales and extra data came back";
    auto* copy = static_cast<MovingEnviroment*>(movers->Item(0));
    EXPECT_EQ(copy->duration, 2.5f);

    creator->Load(0, false);
    Frame();
    EXPECT_EQ(creator->loadCounter, 2);
    EXPECT_EQ(Names(rocks)[0], "[000] rock [Load Count: 1]");
    EXPECT_EQ(rocks->Count(), 2) << "the first copies were cleared";
}

TEST_F(LevelStoreTest, SpecialLevelsAreKeptByIDAndDuplicatesRefused) {
    Place("rock", {1, 0, 0});
    ASSERT_TRUE(creator->SaveAsNew(std::string("boss")));
    LogCapture log;
    EXPECT_FALSE(creator->SaveAsNew(std::string("boss")));
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] Duplicate id!"));
    EXPECT_EQ(file.specialLevels.Count(), 1);
    // Renaming moves the level to the new ID; the old one no longer finds it, as the failing load
    // at the end shows.
    EXPECT_TRUE(creator->ChangeLevelID("boss", "finale"));
    EXPECT_EQ(creator->CreateSpecialLevelArray(), std::vector<std::string>{"finale"});

    std::string heard;
    Subscription sub =
        LevelNotices::OnSpecialLevelLoaded.Subscribe([&](const std::string& id) { heard = id; });
    EXPECT_TRUE(creator->Load(std::string("finale"), true));
    EXPECT_EQ(heard, "finale");
    EXPECT_EQ(creator->LastLoadedSpecialLevel(), "finale");
    EXPECT_FALSE(creator->Load(std::string("boss"), true));
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] boss NOT FOUND!"));
}

TEST_F(LevelStoreTest, AComponentWithoutAParentOrTemplateIsLeftUnplaced) {
    LevelDetails level;
    level.levelComponentsSaveDetails = {{{}, Vector3::One(), {}, "tree", ""},
                                        {{}, Vector3::One(), {}, "rock", ""}};
    // Both IDs lead to the rock template, but the container is chosen by the saved ID, and neither
    // accepts "tree". Going by the copy's own ID would place both and give 2.
    templates.Add({"tree", "rock"});
    LogCapture log;
    creator->Load(level);
    EXPECT_EQ(rocks->Count(), 1);
    EXPECT_EQ(movers->Count(), 0);
}

TEST_F(LevelStoreTest, TheLoadStateLoadsTheLevelNoteAndEntersTheMainMenu) {
    Place("rock", {1, 0, 0});
    creator->SaveAsNew();
    // The note holds the zero-based level to load. Level and note have to exist before the frame,
    // because the first run enters LOAD and moves on to the main menu within it.
    notepad.Add("level", "0", false);
    Frame();  // the manager's first run enters LOAD
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    EXPECT_EQ(creator->loadCounter, 1);
    EXPECT_EQ(creator->CreateLevelsIndexArray(), std::vector<std::string>{"1"});
}

TEST(LevelLinkListTest, EveryPlayedIndexMapsToADesignedLevel) {
    LevelFile file;
    for (int i = 0; i < 3; ++i) {
        LevelDetails level;
        // Gives level i a size of i + 1 components, so the count tells which level came back.
        level.levelComponentsSaveDetails.resize(static_cast<std::size_t>(i + 1));
        file.levels.Add(level);
    }
    file.links.Add(2);
    file.links.Add(0);
    EXPECT_EQ(file.links.Count(), 5);
    LogCapture log;
    struct Case {
        int index;
        int components;  // identifies the level
    } cases[] = {{0, 1}, {2, 3}, {3, 3}, {4, 1}, {5, 3}, {6, 1}, {1001, 3}};
    // Indexes 0 to 2 are the levels themselves. From 3 on the links repeat: index 6 is (6 - 3) % 2
    // = 1, the link to level 0 with one component; 1001 is 998 % 2 = 0, the link to level 2 with
    // three.
    for (const Case& c : cases) {
        const LevelDetails* d = file.links.GetLevelDetails(c.index);
        ASSERT_NE(d, nullptr) << c.index;
        EXPECT_EQ(d->Count(), c.components) << "index " << c.index;
    }
    EXPECT_EQ(file.links.GetLevelDetails(-1), nullptr);
    EXPECT_FALSE(file.links.SetItem(0, 3)) << "only numbered levels";
    EXPECT_TRUE(file.links.SetItem(0, 1));

    LevelLinkList noLinks;
    // The links inside a LevelFile already know its levels; a list made alone needs the pointer.
    // With no links the index wraps over the levels: 4 % 3 = 1, the level with two components.
    noLinks.levelsList = &file.levels;
    EXPECT_EQ(noLinks.GetLevelDetails(4)->Count(), 2) << "the designed levels again";
    // Here the pointer stays unset, which gives null and a log line.
    LevelLinkList empty;
    EXPECT_EQ(empty.GetLevelDetails(0), nullptr);
    EXPECT_TRUE(log.Contains("there are no numbered levels"));
}

TEST(LevelLinkListTest, GeneratedLinksLeaveOutUnloopableLevels) {
    LevelFile file;
    for (int i = 0; i < 4; ++i) {
        LevelDetails level;
        level.dontUseThisLevelInLoop = i == 1;
        file.levels.Add(level);
    }
    file.links.GenerateLevelsLinksList(40);
    // The result may be shorter than the 40 asked for, so the test sets bounds instead of an exact
    // size.
    EXPECT_LE(file.links.Items().size(), 40u);
    EXPECT_GT(file.links.Items().size(), 20u);
    for (int entry : file.links.Items())
        EXPECT_NE(entry, 1);
}

TEST(LevelFileTest, ALevelFileRoundTripsAndBrokenOnesNameWhere) {
    LevelFile file;
    LevelDetails level;
    level.levelComponentsSaveDetails = {
        {{1.5f, 0, -2}, {1, 2, 1}, Quaternion::Euler(0, 45, 0), "mover", "2.5|1,0,-3"}};
    file.levels.Add(level);
    level.dontUseThisLevelInLoop = true;
    file.levels.Add(level);
    file.specialLevels.Add("boss", level);
    file.links.Add(1);
    const std::string text = FormatLevelFile(file);
    Result<LevelFile> back = ParseLevelFile("levels.json", text);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(FormatLevelFile(*back), text);
    // The local level has its loop flag set by now, while the first entry was added before that,
    // so this holds only because Equals ignores the flag. The two checks below cover it.
    EXPECT_TRUE(back->levels.Item(0).Equals(level)) << "the same components";
    EXPECT_FALSE(back->levels.Item(0).Unloopable());
    EXPECT_TRUE(back->levels.Item(1).Unloopable());
    EXPECT_TRUE(back->specialLevels.ItemByID("boss")->Level.Equals(level));

    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"levels": [{"components": [{"id": "", "position": [0,0,0], "rotation": [0,0,0],
            "scale": [1,1,1]}]}]})",
         "levels.json: /levels/0/components/0/id: expected a non-empty string"},
        {R"({"levels": [], "links": [0]})", "levels.json: /links/0: expected"},
        {R"({"levels": [{"components": []}], "specialLevels": [
            {"id": "a", "level": {"components": []}}, {"id": "a", "level": {"components": []}}]})",
         "levels.json: /specialLevels/1/id: expected an ID no other special level has"},
        {R"({"levels": [{"component": []}]})", "levels.json: /levels/0"},
    };
    for (const Case& c : cases) {
        Result<LevelFile> load = ParseLevelFile("levels.json", c.json);
        EXPECT_FALSE(load);
        // The expected text only has to be the start of the message, so some cases stop early,
        // after the place in the file.
        EXPECT_EQ(load.Error().rfind(c.error, 0), 0u) << load.Error();
    }
}

TEST(LevelRoundTripTest, TheShippedSampleComesBackEqualThroughTheStore) {
    const std::filesystem::path sample =
        std::filesystem::path(TUVELO_CONTENT_DIR) / "levels-designer" / "sample-levels.json";
    Result<LevelFile> load = ReadLevelFile(sample);
    ASSERT_TRUE(load) << load.Error();
    EXPECT_EQ(load->levels.Count(), 3);
    const LevelRoundTripResult result = RoundTripLevels(*load);
    // Links and the special level's extra data are also checked apart from the difference text,
    // and the result must still format into a file that parses.
    EXPECT_EQ(result.difference, "");
    EXPECT_EQ(result.file.links.Items(), load->links.Items());
    EXPECT_EQ(result.file.specialLevels.ItemByID("daily")->Level.Item(0)->OtherData, "4|0,3,-8");
    EXPECT_TRUE(ParseLevelFile("again.json", FormatLevelFile(result.file)));
}

class LevelManagerTest : public test::SceneTest {
protected:
    // Files three templates in each of three folders. The order of adding is the order in which
    // level numbers pick them, so "tiles 1" is index 0.
    void SetUp() override {
        for (const char* name : {"tiles 1", "tiles 2", "tiles 3"}) {
            scene->RegisterTemplate(name, [name](Scene& s) { return s.CreateObject(name); });
            LevelResources::Add("Level Tiles Container", name);
        }
        for (const char* name :
             {"places 1", "places 2", "places 3", "timer 1", "timer 2", "timer 3"}) {
            scene->RegisterTemplate(name, [name](Scene& s) { return s.CreateObject(name); });
            LevelResources::Add(name[0] == 'p' ? "Level Place Lists" : "Level Timers", name);
        }
    }
    // The resource folders are static and outlive the scene, so they are emptied for the next
    // test.
    void TearDown() override { LevelResources::Clear(); }
    void Build() {
        Scene::Build build(*scene);
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        manager->dataFolder = folder.Path();
        auto* levels = scene->CreateObject("Level Manager")->AddComponent<LevelManager>();
        levels->notepad = &notepad;
    }
    TempFolder folder;
    Notepad notepad;
    GameManager* manager = nullptr;
};

TEST_F(LevelManagerTest, LevelsTakeTheTemplatesInTurnWithANonNegativeRemainder) {
    EXPECT_EQ(LevelManager::TemplateIndex(1, 3), 0);
    EXPECT_EQ(LevelManager::TemplateIndex(4, 3), 0);
    EXPECT_EQ(LevelManager::TemplateIndex(3, 3), 2);
    // The index is (level - 1) modulo the count. For level 0 that is -1 % 3, which C++ leaves at
    // -1, so the remainder has to be brought up by the count to 2.
    EXPECT_EQ(LevelManager::TemplateIndex(0, 3), 2) << "not -1";
    EXPECT_EQ(LevelManager::TemplateIndex(5, 0), -1) << "no division by zero";

    // Level 4 wraps round three templates to index 0, so the first of each folder is expected.
    notepad.Add("level", "4", false);
    Build();
    Frame();
    Frame();  // the load waits for the end of the frame
    EXPECT_NE(scene->FindByName("tiles 1"), nullptr);
    EXPECT_NE(scene->FindByName("places 1"), nullptr);
    EXPECT_NE(scene->FindByName("timer 1"), nullptr);
    EXPECT_EQ(scene->FindByName("tiles 2"), nullptr);
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

TEST_F(LevelManagerTest, EmptyFoldersLoadNothingAndSaySo) {
    // SetUp has filled the folders, so they are emptied before the manager starts.
    LevelResources::Clear();
    Build();
    LogCapture log;
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("no level templates"));
    EXPECT_EQ(manager->State, AppState::MAIN_MENU) << "the game goes on";
}

}  // namespace
}  // namespace tuvelo
