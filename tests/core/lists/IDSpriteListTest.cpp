/*
 * Checks a list that pairs IDs with pictures: lookup by ID, equality of entries, and filling from
 * a sprite folder. Pictures are compared by object and not by content, so the tests keep the
 * shared pointers and compare those.
 */
#include <gtest/gtest.h>

#include "core/lists/IDSpriteList.h"
#include "platform/Log.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/PngBytes.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

// Makes a new object on each call, so two sprites can have the same name and still be different
// pictures.
std::shared_ptr<const Sprite> Named(const char* name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

TEST(IDSpriteList, GetByIDFindsTheFirstEntryAndRemembersIt) {
    auto owl = Named("owl");
    auto fox = Named("fox");
    // "Ada" is listed twice with different pictures; the lookup must give owl, from the earlier
    // entry.
    IDSpriteList list("names", {IDSprite("Ada", owl), IDSprite("Bo", fox), IDSprite("Ada", fox)});
    EXPECT_EQ(list.GetByID("Ada"), owl);
    EXPECT_EQ(list.GetByID("Bo"), fox);

    LogCapture log;
    EXPECT_EQ(list.GetByID("Cy"), nullptr);
    EXPECT_TRUE(log.Contains("'names' has no picture with the ID 'Cy'"));
}

TEST(IDSpriteList, EntriesAreEqualWithTheSameIDAndTheSamePicture) {
    auto owl = Named("owl");
    auto copy = Named("owl");
    EXPECT_TRUE(IDSprite("a", owl).Equals(IDSprite("a", owl)));
    EXPECT_FALSE(IDSprite("a", owl).Equals(IDSprite("a", copy)))
        << "an equal copy is another picture";
    EXPECT_FALSE(IDSprite("a", owl).Equals(IDSprite("b", owl)));
}

TEST(IDSpriteList, FillFromResourcesNamesEntriesAfterThePictures) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "sprites/Faces");
    // The file name without its extension becomes both the sprite's name and the entry's ID.
    folder.Write("sprites/Faces/ada.png", test::PngHeader(4, 4));
    folder.Write("sprites/Faces/bo.png", test::PngHeader(4, 4));
    SpriteRegistry registry(folder.Path());
    IDSpriteList list("faces");
    list.subDirectory = "Faces";
    list.FillSpriteFromResources(registry);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0).ID(), "ada");
    // The list holds the registry's own object: loading the folder again gives the same pointer,
    // with bo second after ada.
    EXPECT_EQ(list.GetByID("bo"), registry.LoadAll("Faces")[1]);
}

}  // namespace
}  // namespace tuvelo
