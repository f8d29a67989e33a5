#include "screens/switcher/GDPRUI.h"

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
        settings->SetInt(GDRP_ACCEPTED, value);
    } else {
        Log::Error("the consent panel has no settings store: the answer is not kept");
    }
    Object().SetActive(false);
}

void GDPRUI::Reset(SettingsStore& store) {
    store.DeleteKey(GDRP_ACCEPTED);
    playerAccepted = false;
}

bool GDPRUI::IsPlayerAccepted(const SettingsStore& store) {
    return store.GetInt(GDRP_ACCEPTED, 1) == 1;
}

}  // namespace tuvelo
