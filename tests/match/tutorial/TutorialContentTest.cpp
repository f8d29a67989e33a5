/*
 * Checks the shipped tutorial content against the rest of the game: its lists and pictures load,
 * its words agree with the dictionary and the word search, and its message pictures fit their
 * panel. The good file goes through LoadTutorialContent; the broken ones are edited copies of the
 * shipped JSON, passed to ReadTutorialContent so that the error text itself can be compared. Tests
 * share no sprites, as each has its own SpriteRegistry, but the word data comes from
 * ShippedWords(), which is loaded once and must not be changed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TutorialTestScene.h"
#include "match/tutorial/TutorialContent.h"
#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordSearch.h"
#include "platform/content/ContentFile.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo::test {
namespace {

// Joins the IDs of the first count tiles in list order. A count beyond the end gives the whole
// list, and 0 gives an empty string.
std::string Letters(const TutorialContent::TileListSpec& list, std::size_t count) {
    std::string word;
    for (std::size_t i = 0; i < count && i < list.tiles.size(); ++i)
        word += list.tiles[i].id;
    return word;
}
std::string Letters(const TutorialContent::TileListSpec& list) {
    return Letters(list, list.tiles.size());
}

/// The shipped file, as JSON a test can break.
nlohmann::json ShippedJson() {
    return ContentFile::Load("tutorial.json").Document();
}

TEST(TutorialContentTest, TheShippedTutorialLoadsWithItsPictures) {
    SpriteRegistry sprites;
    const auto content = LoadTutorialContent(sprites);
    ASSERT_TRUE(content.has_value());
    // The counts are exact because the script's tests address lists 0 to 3 and messages up to 5 by
    // index.
    ASSERT_EQ(content->tileLists.size(), 4u);
    ASSERT_EQ(content->messages.size(), 6u);
    for (const auto& message : content->messages)
        ASSERT_NE(message, nullptr);
    // The two paths together pin the place down: it must be a child of the button and not a direct
    // child of Submit.
    EXPECT_TRUE(HasWidget(content->layout.root, "Submit/Button/Hand Place"));
    EXPECT_FALSE(HasWidget(content->layout.root, "Submit/Hand Place"));
}

/// The script teaches choosing, submitting and taking back with words the game accepts, and
/// ends the match once the rival's word is gone.
TEST(TutorialContentTest, TheScriptsWordsAreWhatTheDictionaryAndTheSearchSay) {
    SpriteRegistry sprites;
    const auto content = LoadTutorialContent(sprites);
    ASSERT_TRUE(content.has_value());
    WordDictionary dictionary;
    // The dictionary is given its words first and then builds its heap; it is asked about a word
    // only after both steps.
    ShippedWords().Configure(dictionary);
    dictionary.InitializeHeap();
    // IsTrueWord takes tile IDs, so the word is cut into strings of one character: "sun" becomes
    // "s", "u", "n". That matches the tiles only while every ID in these lists is a single letter.
    auto isWord = [&](const std::string& letters) {
        std::vector<std::string> ids;
        for (char c : letters)
            ids.emplace_back(1, c);
        return dictionary.IsTrueWord(ids);
    };
    const auto& lists = content->tileLists;
    // For STARX led is 5: all five letters must be refused while the first four, STAR, are
    // accepted, so the last tile has to go back. led - 1 cannot wrap below zero, because the
    // loader rejects a list without tiles.
    const std::size_t led = lists[2].tiles.size();
    EXPECT_TRUE(isWord(Letters(lists[0]))) << Letters(lists[0]);
    EXPECT_FALSE(isWord(Letters(lists[2]))) << Letters(lists[2]) << " must need its last tile back";
    EXPECT_TRUE(isWord(Letters(lists[2], led - 1))) << Letters(lists[2], led - 1);
    EXPECT_TRUE(isWord(Letters(lists[3]))) << Letters(lists[3]);

    // After each submission the end-of-match check runs over the field: a word must remain
    // until the rival's, and none after it.
    WordSearch search;
    search.wordIndices = ShippedWords().Indexes();
    // Asks whether some word can be made out of a pool of letters, unlike isWord, which takes the
    // letters as one finished word. Null means there is none.
    auto anyWord = [&](const std::string& letters) {
        std::vector<std::string> ids;
        for (char c : letters)
            ids.emplace_back(1, c);
        return search.GetTrueCombinationWith(ids, 0, false) != nullptr;
    };
    const std::string spares = Letters(lists[1]);
    const std::string taken = lists[2].tiles.back().id;
    // The three pools are what the field holds after each submission. Once SUN is gone, STARX, DOG
    // and the spares remain; once STAR is gone, the X that was taken back, DOG and the spares;
    // once DOG is gone, only the X and the spares.
    EXPECT_TRUE(anyWord(Letters(lists[2]) + Letters(lists[3]) + spares));
    EXPECT_TRUE(anyWord(taken + Letters(lists[3]) + spares));
    EXPECT_FALSE(anyWord(taken + spares)) << taken + spares;
}

TEST(TutorialContentTest, MessagePicturesKeepTheShapeOfTheirPanels) {
    SpriteRegistry sprites;
    const auto content = LoadTutorialContent(sprites);
    ASSERT_TRUE(content.has_value());
    const UiElementSpec* panel = nullptr;
    // Looks only at the root's direct children, so a panel nested deeper would not be found and
    // the assertion below would stop the test before the pointer is used.
    for (const auto& child : content->layout.root.children) {
        if (child.name == TutorialContent::kPanel)
            panel = &child;
    }
    ASSERT_NE(panel, nullptr);
    const float panelShape = panel->size.x / panel->size.y;
    for (const auto& message : content->messages) {
        const float shape =
            static_cast<float>(message->width) / static_cast<float>(message->height);
        // The tolerance applies to width divided by height. With a panel of shape 3, for instance,
        // a picture 300 wide may be 99 to 101 high, since 300 / 99 is about 3.03 and 300 / 101
        // about 2.97.
        EXPECT_NEAR(shape, panelShape, 0.05f) << message->name;
        // Drawn at least at the panel's size on a 540x960 screen, so it is never blown up.
        EXPECT_GE(message->width, panel->size.x) << message->name;
    }
}

TEST(TutorialContentTest, ABrokenFileNamesWhatAndWhere) {
    struct Case {
        const char* what;
        void (*breakIt)(nlohmann::json&);
        const char* error;
    };
    // The edits go by position in the shipped file: child 3 of the layout is the hand and child 0
    // of the help layout is the background. Reordering those children there means changing the
    // indexes here, or a case removes another widget and gets a different error.
    const Case cases[] = {
        {"an unknown key", [](nlohmann::json& j) { j["tileList"] = 1; },
         "tutorial.json: unexpected member \"tileList\""},
        {"three lists", [](nlohmann::json& j) { j["tileLists"].erase(3); }, "/tileLists"},
        {"an empty word",
         [](nlohmann::json& j) { j["tileLists"][2]["tiles"] = nlohmann::json::array(); },
         "/tileLists/2/tiles"},
        {"a capital ID", [](nlohmann::json& j) { j["tileLists"][0]["tiles"][1]["id"] = "U"; },
         "/tileLists/0/tiles/1/id: expected a lower-case tile ID"},
        {"a place the layout lacks",
         [](nlohmann::json& j) { j["tileLists"][1]["panelPlace"] = "Places/Nowhere"; },
         "/tileLists/1/panelPlace: expected a widget named \"Places/Nowhere\""},
        {"a missing picture", [](nlohmann::json& j) { j["messages"][4] = "Tutorial/Nothing"; },
         "/messages/4: expected the picture sprites/Tutorial/Nothing.png, which is missing"},
        {"a layout without the hand", [](nlohmann::json& j) { j["layout"]["children"].erase(3); },
         "/layout: expected a widget named \"Hand\""},
        {"a broken widget",
         [](nlohmann::json& j) { j["layout"]["children"][0]["rect"]["size"] = 3; },
         "/layout: expected a widget layout"},
        {"a help without its background",
         [](nlohmann::json& j) { j["help"]["layout"]["children"].erase(0); },
         "/help/layout: expected a widget named \"Background\""},
    };
    SpriteRegistry sprites;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one breakage from leaking into the next.
        nlohmann::json j = ShippedJson();
        c.breakIt(j);
        const Result<TutorialContent> load =
            ReadTutorialContent(ContentFile::Parse("tutorial.json", j.dump()), sprites);
        EXPECT_FALSE(load.IsValid()) << c.what;
        // The expected text only has to occur somewhere in the error, so a case may give just the
        // place, as "/tileLists" does.
        EXPECT_NE(load.Error().find(c.error), std::string::npos) << c.what << ": " << load.Error();
    }
}

TEST(TutorialContentTest, LoadingABrokenFileLogsItOnce) {
    LogCapture log;
    SpriteRegistry sprites;
    EXPECT_FALSE(LoadTutorialContent(sprites, "no-such-tutorial.json").has_value());
    // Exactly one entry rules out both a silent failure and a report made twice.
    EXPECT_EQ(log.Count("no-such-tutorial.json"), 1u);
}

}  // namespace
}  // namespace tuvelo::test
