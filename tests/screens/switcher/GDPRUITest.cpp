/*
 * Checks how the player's consent to ads is asked for, stored and forgotten. The panel sits on the
 * settings screen and decides on activation whether to show, by looking for an answer in the
 * store. Accept() and Reject() write that answer, tell the listeners of AdConsent and hide the
 * panel, while PrivacyPolicy() on the settings screen removes the answer and brings the panel
 * back.
 */
#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "ads/AdConsent.h"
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
        // Leaving first makes the settings screen inactive, so opening it activates the panel
        // afresh and it looks at the store again.
        manager->ChangeStateTo(AppState::MAIN_MENU);
        controller->ExecuteSettings();
    }
    bool PanelShown() const { return consent->Object().ActiveInHierarchy(); }

    MemorySettingsStore store;
    SettingsUI* settingsUI = nullptr;
    GDPRUI* consent = nullptr;
};

TEST_F(GDPRUITest, UnansweredCountsAsNotAcceptedAndThePanelAsks) {
    Frame();
    Reopen();
    EXPECT_FALSE(GDPRUI::IsPlayerAccepted(store)) << "no answer is no consent";
    EXPECT_TRUE(PanelShown());
    // Showing the question must not write an answer.
    EXPECT_FALSE(store.HasKey("gdpr accepted"));
}

TEST_F(GDPRUITest, AnAnswerIsStoredAndThePanelStaysHiddenAfterwards) {
    struct Case {
        const char* name;
        void (*answer)(GDPRUI&);
        int stored;
        bool accepted;
    };
    // Declared before the subscription, whose handler refers to it: locals are destroyed in
    // reverse order, so the handler is gone before the list.
    std::vector<bool> heard;
    Subscription listener =
        AdConsent::OnChanged.Subscribe([&](bool given) { heard.push_back(given); });
    for (const Case& c : {Case{"reject", [](GDPRUI& g) { g.Reject(); }, -1, false},
                          Case{"accept", [](GDPRUI& g) { g.Accept(); }, 1, true}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The second round would otherwise start with the -1 of the first, and with a panel that
        // its answer had switched off.
        store.DeleteAll();
        consent->Object().SetActive(true);
        Frame();
        Reopen();
        ASSERT_TRUE(PanelShown());
        c.answer(*consent);
        // The fallback 0 is neither answer, so a missing key fails in both rounds.
        EXPECT_EQ(store.GetInt("gdpr accepted", 0), c.stored);
        EXPECT_EQ(GDPRUI::IsPlayerAccepted(store), c.accepted);
        EXPECT_EQ(heard, std::vector<bool>{c.accepted}) << "the ad network hears it at once";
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
    // The settings are still open here, so the panel has to come back without the screen being
    // left and opened again.
    settingsUI->PrivacyPolicy();
    EXPECT_FALSE(store.HasKey("gdpr accepted"));
    EXPECT_FALSE(GDPRUI::IsPlayerAccepted(store));
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(GDPRUI::PlayerAccepted());
}

}  // namespace
}  // namespace tuvelo::test
