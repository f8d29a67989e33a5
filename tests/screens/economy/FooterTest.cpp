/*
 * Checks how the footer's tabs and the game's state follow each other. A state change selects the
 * matching tab some frames later, and a touched tab changes the state, so the two could set each
 * other off without end. The fixture therefore records each state change, and tests let the launch
 * settle, clear the record, act once and compare what was recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "screens/economy/EconomyFixture.h"
#include "screens/widgets/Footer.h"

namespace tuvelo::test {
namespace {

class FooterTest : public EconomyScreensTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LaunchEconomy());
        // Subscribed after the launch, so the changes during it are not recorded.
        changes = GameManager::OnStateChange.Subscribe([this](AppState s) { states.push_back(s); });
    }
    bool FooterShown() { return footer.footer->activationSwitch->ActiveSelf(); }
    WorkingState* Tab(AppState s) { return footer.footer->TabOf(s); }

    std::vector<AppState> states;
    Subscription changes;
};

TEST_F(FooterTest, OneTabPerStateWithAScreenInTheContentsOrder) {
    std::vector<AppState> tabs;
    for (WorkingState* tab : footer.tabs)
        tabs.push_back(tab->State());
    EXPECT_EQ(tabs, (std::vector<AppState>{AppState::MAIN_MENU, AppState::CHEST_ROOM,
                                           AppState::DAILY_REWARD, AppState::SHOP}));
    // A tab for a state without a screen (no gallery in this scene) is left out.
    EconomySettings::FooterValues more = settings->footer;
    // The gallery tab goes in at the second place, so the count below also shows that a skipped
    // tab does not end the row.
    more.tabs.insert(more.tabs.begin() + 1, {AppState::GALLERY, "Gallery", nullptr});
    Scene::Build build(*scene);
    EXPECT_EQ(BuildFooter(*scene, switcher, more).tabs.size(), 4u);
}

TEST_F(FooterTest, AFooterTooLowOrWithMoreTabsThanFingersFitIsRefusedWithItsPath) {
    std::ifstream in(DefaultContentDir() / "economy.json");
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    // Ends in a comma, so copies of it can stand directly before the first shipped tab.
    const std::string tab = R"({"state": "GDPR", "label": "Privacy", "icon": "Economy/Gift"},)";
    struct Case {
        std::string from, to, error;
    };
    const Case cases[] = {
        {R"("height": 104)", R"("height": 60)", "economy.json: /footer/height:"},
        // Eight tabs on 540 units leave a finger 67 units.
        {R"("tabs": [)", R"("tabs": [)" + tab + tab + tab + tab,
         "economy.json: /footer/tabs: expected an array of 1 to 7"},
    };
    for (const Case& c : cases) {
        std::string text = shipped;
        // Without a match, replace would get npos as its position and throw; this stops with the
        // missing text instead.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(
            ReadEconomySettings(ContentFile::Parse("economy.json", text), &sprites, error));
        // Searching backwards from position 0 can match only there, so this means that the error
        // starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// PLAY has no tab, so the footer hides. On the way back the first frame shows the footer and the
// second selects the tab, which also releases the one for the main menu.
TEST_F(FooterTest, ShownOnlyInStatesWithATabWhoseTabRisesTwoFramesLater) {
    scene->RunFor(0.5f);
    EXPECT_TRUE(FooterShown());
    Tab(AppState::MAIN_MENU)->Select();
    StartLevel();
    EXPECT_EQ(manager->State, AppState::PLAY);
    EXPECT_FALSE(FooterShown());
    manager->ChangeStateTo(AppState::CHEST_ROOM);
    EXPECT_FALSE(Tab(AppState::CHEST_ROOM)->IsSelected());
    Frame();
    EXPECT_TRUE(FooterShown());
    Frame();
    EXPECT_TRUE(Tab(AppState::CHEST_ROOM)->IsSelected());
    EXPECT_FALSE(Tab(AppState::MAIN_MENU)->IsSelected());
}

// The selected tab could ask for its state once more. A single entry after half a second shows
// that it does not.
TEST_F(FooterTest, AStateChangeThatSelectsATabDoesNotChangeIntoThatStateAgain) {
    scene->RunFor(0.5f);
    states.clear();
    manager->ChangeStateTo(AppState::DAILY_REWARD);
    scene->RunFor(0.5f);
    EXPECT_EQ(states, std::vector<AppState>{AppState::DAILY_REWARD});
}

// The chest tab is selected but has not settled when SETTINGS, which has no tab, takes over. If
// the tab still asked for its state later, CHEST_ROOM would follow in the record and pull the
// player back.
TEST_F(FooterTest, AStateLeftBeforeItsTabSettledIsNotComeBackTo) {
    scene->RunFor(0.5f);
    manager->ChangeStateTo(AppState::CHEST_ROOM);
    Frame();
    Frame();
    Frame();  // the chest tab is selected; its plate has not moved yet
    states.clear();
    manager->ChangeStateTo(AppState::SETTINGS);
    scene->RunFor(0.5f);
    EXPECT_EQ(states, std::vector<AppState>{AppState::SETTINGS});
}

TEST_F(FooterTest, TouchingATabChangesTheStateFiveFramesLaterAndTheRaisedTabDoesNothing) {
    scene->RunFor(0.5f);
    states.clear();
    Tap(footer.layout, "Body/Chests Tab");
    scene->RunFor(0.3f);
    EXPECT_EQ(states, std::vector<AppState>{AppState::CHEST_ROOM});
    EXPECT_TRUE(Shown(economy.chestRoom));
    // This tab is now the raised one, so a second touch must add no state change and the record
    // stays at one entry.
    Tap(footer.layout, "Body/Chests Tab");
    scene->RunFor(0.3f);
    EXPECT_EQ(states.size(), 1u);
}

}  // namespace
}  // namespace tuvelo::test
