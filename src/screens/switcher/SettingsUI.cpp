/*
 * Leaves the settings for the stored previous state, or reopens the consent question.
 */
#include "screens/switcher/SettingsUI.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/switcher/GDPRUI.h"

namespace tuvelo {

void SettingsUI::Close() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(previousState);
}

void SettingsUI::PrivacyPolicy() {
    if (!gdprUI) {
        Log::Error("the settings screen has no consent panel to show");
        return;
    }
    // The answer is forgotten before the panel is activated, since GDPRUI::OnEnable hides a panel
    // that already has one.
    if (gdprUI->settings)
        GDPRUI::Reset(*gdprUI->settings);
    gdprUI->Object().SetActive(true);
}

}  // namespace tuvelo
