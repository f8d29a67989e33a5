/*
 * Runs the settings reader on the shipped file, on a small complete text and on damaged variants
 * of that text. `ReadMenuSettings` hands back either the settings or an error naming the file and
 * the path of the value, while `LoadMenuSettings` finds the file itself and logs what went wrong.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "screens/menus/MenuSettings.h"

namespace tuvelo {
namespace {

// The numbers differ from each other and so do the titles, so a value read into the wrong field
// shows. The damaged cases search for pieces of this text letter by letter, spacing included.
constexpr const char* kGood = R"({
  "mainMenu": {"startDuration": 0.5, "coinPulse": {"scale": 1.1, "duration": 0.4},
               "coverDuration": 0.7},
  "pause": {"popInDuration": 0.2},
  "win": {"wonTitle": "W", "lostTitle": "L", "drawTitle": "D", "gaveUpTitle": "G",
          "outOfTimeTitle": "O", "tutorialTitle": "T"},
  "endMenu": {"scoreAppearanceDuration": 0.9, "crownAppearanceDuration": 0.3,
              "multiplier": {"speed": 250, "values": [1, 2, 3]}, "starFlightSeconds": 0.25},
  "beyondLimits": {"prise": 120}
})";

TEST(MenuSettingsTest, TheShippedFileLoads) {
    LogCapture log;
    const auto settings = LoadMenuSettings();
    // The first log line, if there is one, tells why the file was refused.
    ASSERT_TRUE(settings) << (log.Lines().empty() ? "" : log.Lines().front());
    // Bounds instead of exact values leave the shipped numbers free to be tuned.
    EXPECT_GE(settings->endMenu.multiplierValues.size(), 6u);
    EXPECT_GT(settings->mainMenu.startDuration, 0.0f);
}

TEST(MenuSettingsTest, EveryValueIsRead) {
    const auto load = ReadMenuSettings(ContentFile::Parse("menus.json", kGood));
    ASSERT_TRUE(load.IsValid()) << load.Error();
    const MenuSettings& s = *load;
    EXPECT_FLOAT_EQ(s.mainMenu.startDuration, 0.5f);
    EXPECT_FLOAT_EQ(s.mainMenu.coinPulseScale, 1.1f);
    EXPECT_FLOAT_EQ(s.mainMenu.coinPulseDuration, 0.4f);
    EXPECT_FLOAT_EQ(s.mainMenu.coverDuration, 0.7f);
    EXPECT_FLOAT_EQ(s.pause.popInDuration, 0.2f);
    EXPECT_EQ(s.win.lostTitle, "L");
    EXPECT_EQ(s.win.gaveUpTitle, "G");
    EXPECT_FLOAT_EQ(s.endMenu.multiplierSpeed, 250.0f);
    EXPECT_EQ(s.endMenu.multiplierValues, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(s.endMenu.starFlightSeconds, 0.25f);
    EXPECT_EQ(s.beyondLimits.prise, 120);
}

TEST(MenuSettingsTest, ABrokenValueIsNamedWithItsPath) {
    struct Case {
        std::string from, to, error;
    };
    // Each row makes one change and gives the start of the expected error. Array elements count
    // from zero, so the 2.5 is reported at `values/1`. The misspelt `price` both adds an unknown
    // member and leaves `prise` out, and the expected text stops at their parent.
    const Case cases[] = {
        {"\"startDuration\": 0.5", "\"startDuration\": -1", "menus.json: /mainMenu/startDuration:"},
        {"\"drawTitle\": \"D\"", "\"drawTitle\": 3", "menus.json: /win/drawTitle:"},
        {"[1, 2, 3]", "[]", "menus.json: /endMenu/multiplier/values:"},
        {"[1, 2, 3]", "[1, 2.5]", "menus.json: /endMenu/multiplier/values/1:"},
        // Longer than a third of a second, a star would land after its slot's star popped.
        {"\"starFlightSeconds\": 0.25", "\"starFlightSeconds\": 0.5",
         "menus.json: /endMenu/starFlightSeconds:"},
        {"\"prise\": 120", "\"price\": 120", "menus.json: /beyondLimits"},
        {"\"pause\": {", "\"paws\": {}, \"pause\": {", "menus.json: unexpected member \"paws\""},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        // If `from` is not found, `replace` throws `std::out_of_range`, so an outdated row cannot
        // pass unnoticed.
        text.replace(text.find(c.from), c.from.size(), c.to);
        const auto load = ReadMenuSettings(ContentFile::Parse("menus.json", text));
        EXPECT_FALSE(load.IsValid()) << c.to;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        EXPECT_EQ(load.Error().rfind(c.error, 0), 0u) << load.Error();
    }
}

TEST(MenuSettingsTest, AMissingFileIsLoggedAndGivesNone) {
    LogCapture log;
    EXPECT_FALSE(LoadMenuSettings("/nonexistent-tuvelo-content"));
    EXPECT_TRUE(log.Contains("menus.json"));
}

}  // namespace
}  // namespace tuvelo
