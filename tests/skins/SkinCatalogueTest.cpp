/*
 * Tests the skins from a single Skin up to the manager that loads and saves them. Ownership and
 * the current choice are saved as two texts, with a dot between lists and, in the owned text, a
 * dash between indices; SkinStrings builds and reads them. On its start SkinManager applies the
 * texts from GameState to the catalogue and then announces the current skin of each list through a
 * static event, which the fixture records. The manager works on the fixture's own catalogue and
 * state, so tests change these directly and see its effects there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/save/GameState.h"
#include "core/utilities/LevelNotices.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/files/FileTestSupport.h"
#include "skins/SkinManager.h"
#include "skins/SkinStrings.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

Skin MakeSkin(const std::string& id, SkinType type, bool owned, int price = 0) {
    Skin skin(id, type);
    skin.AbleToUse = owned;
    skin.SetPrice(price);
    return skin;
}

// The owned numbers are indices into the list: MakeList("a", 3, {0, 1}) gives a0 and a1 owned and
// a2 not, at prices 0, 10 and 20.
SkinList MakeList(const std::string& skinId, int count, std::vector<int> owned) {
    std::vector<Skin> skins;
    for (int i = 0; i < count; ++i) {
        const bool isOwned = std::find(owned.begin(), owned.end(), i) != owned.end();
        skins.push_back(MakeSkin(skinId + std::to_string(i), SkinType::COLOR, isOwned, 10 * i));
    }
    return SkinList(skinId + " list", skinId, SkinType::COLOR, std::move(skins));
}

TEST(SkinTest, ATypedAccessOfAnotherKindLogsAndChangesNothing) {
    LogCapture log;
    Skin skin("red", SkinType::COLOR);
    skin.SetColor(Color{1, 0, 0, 1});

    // Reading the wrong kind gives an empty path and writing it is ignored, so the red set above
    // must still be there afterwards.
    EXPECT_EQ(skin.Texture(), "");
    skin.SetTexture("tiles/wood.png");
    EXPECT_TRUE(log.Contains("ERROR: this is COLOR you couldn't use TEXTURE!"));
    EXPECT_EQ(skin.Color().r, 1.0f);

    Skin texture("wood", SkinType::TEXTURE);
    EXPECT_EQ(texture.Color().r, 0.0f);  // opaque black
    EXPECT_EQ(texture.Color().a, 1.0f);
    EXPECT_TRUE(log.Contains("ERROR: this is TEXTURE you couldn't use COLOR!"));
}

TEST(SkinStringsTest, BuildsTheSavedTextsFromTheLists) {
    SkinsLists lists("catalogue",
                     {MakeList("a", 3, {0, 1}), MakeList("b", 2, {}), MakeList("c", 4, {2})});
    lists.Lists()[1].Player().SetPointer(1);
    lists.Lists()[2].Player().SetPointer(3);

    // List b owns nothing and leaves an empty group between the two dots. The dots have to stay,
    // because a group belongs to a list by its position.
    EXPECT_EQ(SkinStrings::CreateOwnedSkinsString(lists), "0-1..2");
    EXPECT_EQ(SkinStrings::CreateCurrentSkinsString(lists), "0.1.3");
    // The raw text has a 0 for each list, whatever its cursor, and is empty for no lists.
    EXPECT_EQ(SkinStrings::CreateRawSkinString(lists), "0.0.0");
    EXPECT_EQ(SkinStrings::CreateRawSkinString(SkinsLists()), "");
}

TEST(SkinStringsTest, ReadsOnlyPiecesThatNameSkinsOfTheList) {
    struct Case {
        const char* group;
        // The length of the list; indices from 0 to count - 1 are valid.
        int count;
        std::vector<int> expected;
    };
    // Pieces are split at the dashes and judged one by one, so a bad piece does not spoil its
    // neighbours: "0-9" keeps 0 because a list of 4 has no index 9. Empty pieces are passed over,
    // "+1" is refused for its sign, and a number too large for an int is dropped. The order of the
    // text is kept, so "-1-0" gives 1 and then 0.
    const std::vector<Case> cases = {
        {"0-3", 4, {0, 3}}, {"", 4, {}},        {"-2", 4, {2}},      {"1--2", 4, {1, 2}},
        {"0-9", 4, {0}},    {"x-1-+1", 4, {1}}, {"-1-0", 4, {1, 0}}, {"99999999999", 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinStrings::OwnedIndices(c.group, c.count), c.expected) << c.group;
}

TEST(SkinsListsTest, RemoveDuplicatesKeepsTheFirstListOfEachID) {
    // The three lists called A hold 1, 2 and 3 skins, so the count of 1 below proves that the
    // first of them was kept.
    SkinsLists lists("catalogue", {MakeList("A", 1, {}), MakeList("B", 1, {}), MakeList("A", 2, {}),
                                   MakeList("A", 3, {}), MakeList("C", 1, {})});
    lists.RemoveDuplicates();
    ASSERT_EQ(lists.Count(), 3);
    EXPECT_EQ(lists.Lists()[0].SkinID(), "A");
    EXPECT_EQ(lists.Lists()[0].Count(), 1);
    EXPECT_EQ(lists.Lists()[1].SkinID(), "B");
    EXPECT_EQ(lists.Lists()[2].SkinID(), "C");

    LogCapture log;
    const SkinList again = MakeList("B", 1, {});
    // B is already in the catalogue, at index 1, which is the number in the logged line.
    EXPECT_FALSE(lists.IsNullOrNew(&again));
    EXPECT_TRUE(log.Contains("ERROR: Skin list in 1 have same id!"));
    lists.AddIfNotExist(again);
    EXPECT_EQ(lists.Count(), 3);
}

class SkinManagerTest : public test::SceneTest {
protected:
    // The folder is declared before the state, so its path exists when the state is built from it.
    SkinManagerTest() : state(folder.Path()) {
        catalogue = SkinsLists("catalogue", {MakeList("tiles", 4, {0}), MakeList("box", 3, {0}),
                                             MakeList("background", 2, {0})});
        // Subscribes before any manager exists, so the announcements made at the start are heard
        // too.
        subscription =
            SkinManager::OnSkinUpdate.Subscribe([this](const std::string& id, const Skin& skin) {
                heard.push_back(id + "=" + skin.ID);
            });
    }

    // Both pointers are set before the frame in which the manager starts, so tests must prepare
    // the state and the catalogue before they call this.
    SkinManager* Start() {
        SkinManager* manager = nullptr;
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("skins")->AddComponent<SkinManager>();
            manager->skinsLists = &catalogue;
            manager->gameState = &state;
        }
        Frame();
        return manager;
    }

    testing::TempFolder folder;
    GameState state;
    SkinsLists catalogue;
    std::vector<std::string> heard;
    // Declared after heard, so it is destroyed before the vector that its handler fills.
    Subscription subscription;
};

TEST_F(SkinManagerTest, StartRestoresTheSavedSkinsBeforeAnnouncingThem) {
    // Groups follow the order of the catalogue: tiles 0 and 2, box 0 and 1, background 1.
    state.OwnedSkins = "0-2.0-1.1";
    state.CurrentSkins = "2.1.1";
    Start();

    EXPECT_EQ(heard.back(), "background=background1");
    // The last three entries are one announcement per list, in catalogue order. Had the manager
    // announced before restoring, tiles0 would stand here.
    EXPECT_EQ(heard[heard.size() - 3], "tiles=tiles2");
    const SkinList& tiles = catalogue.Lists()[0];
    EXPECT_EQ(tiles.SkinListIsUsable(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(tiles.Player().SecondPointer(), 2);
    // The content marks background0 as owned, but the saved group names only 1. A saved group
    // replaces the ownership and does not add to it.
    EXPECT_FALSE(catalogue.Lists()[2].Skins()[0].AbleToUse);
}

TEST_F(SkinManagerTest, ADamagedSavedTextKeepsWhatItCanAndLogsTheRest) {
    LogCapture log;
    state.OwnedSkins = "0-7-x";  // one group for three lists, with pieces that name nothing
    // The tiles have no skin 9, so the cursor keeps its place at 0.
    state.CurrentSkins = "9";
    Start();

    const SkinList& tiles = catalogue.Lists()[0];
    EXPECT_EQ(tiles.SkinListIsUsable(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(tiles.Player().Pointer(), 0);
    EXPECT_TRUE(log.Contains("pieces that name no skin were skipped"));
    EXPECT_TRUE(log.Contains("names no skin; the cursor stays"));
    // Lists the text has no group for keep what their content holds.
    EXPECT_TRUE(catalogue.Lists()[1].Skins()[0].AbleToUse);
    EXPECT_TRUE(catalogue.Lists()[2].Skins()[0].AbleToUse);
}

TEST_F(SkinManagerTest, SavingWritesTheStateInMemoryEvenWhenTheFileIsGone) {
    SkinManager* manager = Start();
    state.Money = 150;
    state.ChangeLevel(7);
    catalogue.Lists()[0].MutableSkin(3).AbleToUse = true;
    catalogue.Lists()[0].Player().SetPointer(3);
    // The money, the level and the skins were changed only in memory. With the file gone, saving
    // cannot take the other values from disk and has to write the whole state.
    std::filesystem::remove(folder.File("game.data"));

    ASSERT_TRUE(manager->SaveSkins());

    // A second state read from the same folder shows what was stored, not what the first one still
    // holds in memory.
    GameState reread = GameState::LoadOrCreate(folder.Path());
    EXPECT_EQ(reread.Money, 150);
    EXPECT_EQ(reread.Level(), 7);
    EXPECT_EQ(reread.OwnedSkins, "0-3.0.0");
    EXPECT_EQ(reread.CurrentSkins, "3.0.0");
}

TEST_F(SkinManagerTest, UnknownListsAreReportedAndAnnounceNothing) {
    // The mode belongs to the whole process, so it is switched off at the end to keep it from
    // later tests.
    Log::SetDevMode(true);
    LogCapture log;
    SkinManager* manager = Start();
    // The start has already announced the three lists; without this the final check for silence
    // would fail.
    heard.clear();

    manager->UpdateSkin("hats");
    EXPECT_TRUE(log.Contains("Break in UpdateSkin(string id):hats Not Found in catalogue"));
    EXPECT_EQ(manager->GetSkinListCurrentID("hats"), "");
    EXPECT_TRUE(log.Contains("[Tuvelo -- WARNING]  hats Not FOUND!"));
    std::string outed;
    // outed receives the id that was not found and is emptied again when all ids are known.
    EXPECT_FALSE(manager->IsInSkinID({"tiles", "hats", "box"}, outed));
    EXPECT_EQ(outed, "hats");
    EXPECT_TRUE(manager->IsInSkinID({"tiles", "box"}, outed));
    EXPECT_EQ(outed, "");
    EXPECT_TRUE(heard.empty());
    Log::SetDevMode(false);
}

TEST_F(SkinManagerTest, ALoadedLevelHearsEveryCurrentSkinAgain) {
    Start();
    heard.clear();
    // The event is static and reaches the manager without a call to it. Each list is then
    // announced once, in catalogue order.
    LevelNotices::OnLevelLoaded.Raise(3);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"tiles=tiles0", "box=box0", "background=background0"}));
}

}  // namespace
}  // namespace tuvelo
