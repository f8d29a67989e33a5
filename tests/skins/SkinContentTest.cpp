/*
 * Checks the reading of the skin catalogue from both ends. LoadSkins has to accept the shipped
 * content, whose lists are then walked for prices, pictures and colours, while ReadSkins has to
 * refuse small JSON texts that each carry one slip. The counts are lower bounds, so the catalogue
 * can grow without a change here. Errors are matched by a fragment, mostly the path to the
 * offending value, rather than by the full message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sprites/SpriteRegistry.h"
#include "skins/SkinContent.h"

namespace tuvelo {
namespace {

// Parses the text directly, so a broken catalogue needs no file on disk. The registry lives only
// for this call, which is enough for a caller that reads just validity and error.
Result<SkinsLists> Read(const std::string& text) {
    SpriteRegistry sprites;
    return ReadSkins(ContentFile::Parse("skins.json", text), sprites);
}

TEST(SkinContentTest, TheShippedCatalogueLoadsWithEveryPicture) {
    SpriteRegistry sprites;
    const std::optional<SkinsLists> load = LoadSkins(sprites);
    // Stops the test here, since an empty optional must not be dereferenced below.
    ASSERT_TRUE(load);
    ASSERT_GE(load->Count(), 4);
    for (const SkinList& list : load->Lists()) {
        EXPECT_GE(list.Count(), 4) << list.SkinID();
        EXPECT_TRUE(list.Skins()[0].AbleToUse) << list.SkinID() << ": the first look is owned";
        EXPECT_EQ(list.Skins()[0].Price(), 0) << list.SkinID();
        for (const Skin& skin : list.Skins())
            EXPECT_NE(skin.SkinListSprite(), nullptr) << list.SkinID() << "/" << skin.ID;
    }
    // The tile looks that change the face's texture, each a picture of the content.
    int textured = 0;
    for (const Skin& skin : load->Item("Tiles")->Skins()) {
        // A look may do with a colour alone; only a named texture has to exist, as a path relative
        // to the content folder.
        if (!skin.Material()->mainTexture.empty()) {
            ++textured;
            EXPECT_TRUE(std::filesystem::is_regular_file(DefaultContentDir() /
                                                         skin.Material()->mainTexture))
                << skin.ID;
        }
    }
    // Without this count the loop would also pass if no tile look named a texture at all.
    EXPECT_GE(textured, 3);
    // Each effects look gives the confetti several colours.
    for (const Skin& skin : load->Item("Effects")->Skins())
        EXPECT_GE(ParticleColors(*skin.Material()).size(), 4u) << skin.ID;
}

TEST(SkinContentTest, BrokenFilesAreRefusedWithWhereAndWhat) {
    // Ends inside the open skins array: a case appends its skins, then closes the array, the list,
    // the lists and the root with ]}]}.
    const std::string list =
        R"({"id": "L", "skinID": "Tiles", "type": "COLOR", "achievable": true, "order": 0, "skins": [)";
    struct Case {
        std::string text;
        std::string error;
    };
    // Indices in the paths start at 0: the repeated ID is reported at skins/1, the second skin,
    // and "blue" at colors/1, the second colour. The first case fails on a colour of three digits,
    // where the valid ones have six.
    const std::vector<Case> cases = {
        {R"({"id": "S", "lists": [)" + list +
             R"({"id": "a", "color": "#fff", "price": 0, "picture": "tiles-ivory"}]}]})",
         "/lists/0/skins/0/color"},
        {R"({"id": "S", "lists": [)" + list +
             R"({"id": "a", "color": "#ffffff", "price": -5, "picture": "tiles-ivory"}]}]})",
         "/lists/0/skins/0/price"},
        {R"({"id": "S", "lists": [)" + list +
             R"({"id": "a", "color": "#ffffff", "price": 0, "picture": "no-such"}]}]})",
         "/lists/0/skins/0/picture: expected the name of a picture in sprites/Skins"},
        {R"({"id": "S", "lists": [)" + list +
             R"({"id": "a", "color": "#ffffff", "price": 0, "picture": "tiles-ivory"},)" +
             R"({"id": "a", "color": "#ffffff", "price": 0, "picture": "tiles-ivory"}]}]})",
         "/lists/0/skins/1/id: expected a skin ID not used before"},
        {R"({"id": "S", "lists": [{"id": "L", "skinID": "Tiles", "type": "HAT", "achievable": true,)"
         R"( "order": 0, "skins": []}]})",
         "/lists/0/type: expected COLOR"},
        {R"({"id": "S", "lists": [)" + list +
             R"({"id": "a", "colour": "#ffffff", "price": 0, "picture": "tiles-ivory"}]}]})",
         "unexpected member \"colour\""},
        {R"({"id": "S", "lists": [{"id": "L", "skinID": "Tiles", "type": "MATERIAL",)"
         R"( "achievable": true, "order": 0, "skins": [{"id": "a", "material": {"color":)"
         R"( "#ffffff", "texture": "Textures/Tiles/oak"}, "price": 0, "picture": "tiles-ivory"}]}]})",
         "/lists/0/skins/0/material/texture: expected the path of a picture below sprites/"},
        {R"({"id": "S", "lists": [{"id": "L", "skinID": "Effects", "type": "MATERIAL",)"
         R"( "achievable": true, "order": 0, "skins": [{"id": "a", "material": {"color":)"
         R"( "#ffffff", "colors": ["#ffffff", "blue"]}, "price": 0, "picture": "tiles-ivory"}]}]})",
         "/lists/0/skins/0/material/colors/1"},
    };
    for (const Case& c : cases) {
        const Result<SkinsLists> load = Read(c.text);
        // EXPECT keeps the loop going, so one run reports each case that fails, along with its
        // text.
        EXPECT_FALSE(load.IsValid()) << c.text;
        EXPECT_NE(load.Error().find(c.error), std::string::npos) << load.Error();
    }
}

}  // namespace
}  // namespace tuvelo
