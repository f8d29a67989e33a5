/*
 * Shows or hides the consent panel and passes the player's choice to AdConsent. Accept and Reject
 * both go through Answer, which hides the panel even when there is no store to keep the choice.
 */
#include "screens/switcher/GDPRUI.h"

#include "ads/AdConsent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/settings/SettingsStore.h"

namespace tuvelo {

void GDPRUI::OnEnable() {
    playerAccepted = false;
    if (!settings) {
        Log::Error("the consent panel has no settings store: it cannot know the answer");
        return;
    }
    // Both 1 and -1 count as answered; only the fallback 0 keeps the panel open.
    if (settings->GetInt(GDRP_ACCEPTED, 0) != 0)
        Object().SetActive(false);
}

void GDPRUI::Accept() {
    Answer(1);
}

void GDPRUI::Reject() {
    Answer(-1);
}

void GDPRUI::Answer(int value) {
    if (settings) {
        AdConsent::Answer(*settings, value == 1);
    } else {
        Log::Error("the consent panel has no settings store: the answer is not kept");
    }
    Object().SetActive(false);
}

void GDPRUI::Reset(SettingsStore& store) {
    AdConsent::Forget(store);
    playerAccepted = false;
}

bool GDPRUI::IsPlayerAccepted(const SettingsStore& store) {
    return AdConsent::IsGiven(store);
}

}  // namespace tuvelo
