/*
 * Tests the coin total of the main menu: it shows the text stored in the notepad, fades its plate
 * to white, follows announced changes and can be edited one character at a time. Opening the view
 * reads the stored value afresh.
 */
#include <gtest/gtest.h>

#include "ScoreViewFixture.h"
#include "match/scoreviews/MainMenuScore.h"

namespace tuvelo::test {
namespace {

class MainMenuScoreTest : public ScoreViewTest {
protected:
    MainMenuScore* Total() {
        Scene::Build build(*scene);
        RectTransform* rect = Widget("Coins", {0, 0});
        image = rect->Object().AddComponent<Image>();
        // Neither white nor transparent, so both the hiding at the start and the fade to white are
        // visible changes.
        image->color = Color{0.2f, 0.3f, 0.4f, 1};
        text = Label("Value", &rect->Object());
        auto* total = rect->Object().AddComponent<MainMenuScore>();
        // Only the notepad is handed over; the view finds its image and text by itself.
        total->note = &notepad;
        return total;
    }
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(MainMenuScoreTest, CountLenCountsTheDigitsOfPositiveNumbers) {
    const std::pair<int, int> cases[] = {{0, 0},  {-7, 0},    {9, 1},
                                         {10, 2}, {99999, 5}, {2147483647, 10}};
    for (const auto& [number, digits] : cases)
        EXPECT_EQ(MainMenuScore::CountLen(number), digits) << number;
}

TEST_F(MainMenuScoreTest, ItShowsTheStoredCoinsAndFadesItsPlateIn) {
    // The leading zero would be lost if the stored text were turned into a number on the way.
    notepad.Add("coins", "0120", false);
    Total();
    EXPECT_EQ(text->text, "0120");  // as stored
    EXPECT_EQ(image->color.a, 0.0f);
    scene->RunFor(0.9f);
    EXPECT_EQ(image->color.a, 0.0f);  // a second's wait first
    scene->RunFor(2.2f);
    EXPECT_EQ(image->color, Color::White());
}

TEST_F(MainMenuScoreTest, WithoutCoinsItShowsZeroAndFollowsAnnouncedChanges) {
    MainMenuScore* total = Total();
    EXPECT_EQ(text->text, "0");
    notepad.AddIntMessage("coins", 10, true);
    EXPECT_EQ(text->text, "10");
    notepad.AddIntMessage("coins", 5, false);  // unannounced: seen at the next opening
    EXPECT_EQ(text->text, "10");
    total->Object().SetActive(false);
    total->Object().SetActive(true);
    EXPECT_EQ(text->text, "15");
}

TEST_F(MainMenuScoreTest, TypingEditsTheNumberWithTheTypeSound) {
    MainMenuScore* total = Total();
    total->AddChar('7');
    EXPECT_EQ(text->text, "07");
    total->Backspace();
    total->Backspace();
    total->Backspace();
    // "07" has two characters, so the third Backspace meets an empty text. It changes nothing but
    // still sounds, which makes 1 + 3 = 4.
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "type"), 4);
}

}  // namespace
}  // namespace tuvelo::test
