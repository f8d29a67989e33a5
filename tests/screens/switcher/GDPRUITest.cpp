#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "platform/settings/MemorySettingsStore.h"
#include "screens/switcher/GDPRUI.h"
#include "screens/switcher/SettingsUI.h"

namespace tuvelo::test {
namespace {

class GDPRUITest : public SwitcherTest {
protected:
    GDPRUITest() {
        Scene::Build build(*scene);
        Controller({AppState::LOAD, AppState::SETTINGS, AppState::MAIN_MENU});
        settingsUI = screens[AppState::SETTINGS]->AddComponent<SettingsUI>();
        GameObject* panel = scene->CreateObject("Consent Panel", screens[AppState::SETTINGS]);
        panel->AddComponent<RectTransform>()->Stretch();
        consent = panel->AddComponent<GDPRUI>();
        consent->settings = &store;
        settingsUI->gdprUI = consent;
    }
    /// Leaves the settings screen and opens it again, as the player does.
    void Reopen() {
        manager->ChangeStateTo(AppState::MAIN_MENU);
        controller->ExecuteSettings();
    }
    bool PanelShown() const { return consent->Object().ActiveInHierarchy(); }

    MemorySettingsStore store;
    SettingsUI* settingsUI = nullptr;
    GDPRUI* consent = nullptr;
};

TEST_F(GDPRUITest, UnansweredCountsAsAcceptedAndThePanelAsks) {
    Frame();
    Reopen();
    EXPECT_TRUE(GDPRUI::IsPlayerAccepted(store));
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(store.HasKey("gdpr accepted"));
}

TEST_F(GDPRUITest, AnAnswerIsStoredAndThePanelStaysHiddenAfterwards) {
    struct Case {
        const char* name;
        void (*answer)(GDPRUI&);
        int stored;
        bool accepted;
    };
    for (const Case& c : {Case{"reject", [](GDPRUI& g) { g.Reject(); }, -1, false},
                          Case{"accept", [](GDPRUI& g) { g.Accept(); }, 1, true}}) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        consent->Object().SetActive(true);
        Frame();
        Reopen();
        ASSERT_TRUE(PanelShown());
        c.answer(*consent);
        EXPECT_EQ(store.GetInt("gdpr accepted", 0), c.stored);
        EXPECT_EQ(GDPRUI::IsPlayerAccepted(store), c.accepted);
        EXPECT_FALSE(PanelShown());

        consent->Object().SetActive(true);  // even when something shows it again
        EXPECT_FALSE(PanelShown());
        Reopen();
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(GDPRUITest, ThePrivacyButtonForgetsTheAnswerAndAsksAgain) {
    Frame();
    Reopen();
    consent->Reject();
    settingsUI->PrivacyPolicy();
    EXPECT_FALSE(store.HasKey("gdpr accepted"));
    EXPECT_TRUE(GDPRUI::IsPlayerAccepted(store));
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(GDPRUI::PlayerAccepted());
}

}  // namespace
}  // namespace tuvelo::test
