/*
 * Keeps an on/off setting in step with its note, its two buttons and, for the "sound state" key,
 * the game's mute. Start reads the note, and ChangeState flips the value, writes it back and
 * passes it on to the audio. Sound on means mute off, so the value is inverted on its way to and
 * from AudioManager.
 */
#include "screens/menus/SettingsDualStates.h"

#include <algorithm>
#include <cctype>

#include "audio/AudioManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace tuvelo {
namespace {
// Ignores case, so the "True" that ChangeState writes matches. The cast is needed because tolower
// is undefined for negative char values.
bool IsTrue(const std::string& text) {
    constexpr std::string_view kTrue = "true";
    return text.size() == kTrue.size() &&
           std::equal(text.begin(), text.end(), kTrue.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}
}  // namespace

// Until Start has run, `_started` keeps the refresh out and the note decides the first state.
void SettingsDualStates::OnEnable() {
    if (key != "sound state")
        return;
    _subs += AudioManager::OnMuteChanged.Subscribe(this, &SettingsDualStates::HandleMuteChanged);
    // The mute may have changed elsewhere while the screen was hidden.
    if (const AudioManager* audio = AudioManager::Instance(); audio != nullptr && _started)
        HandleMuteChanged(audio->IsMuted());
}

void SettingsDualStates::OnDisable() {
    _subs.Clear();
}

void SettingsDualStates::HandleMuteChanged(bool mute) {
    state = !mute;
    ShowButtons();
}

void SettingsDualStates::Start() {
    _started = true;
    state = infoCenter != nullptr && IsTrue(infoCenter->GetMessage(key, ""));
    ShowButtons();
}

void SettingsDualStates::ChangeState() {
    state = !state;
    if (infoCenter != nullptr)
        infoCenter->Add(key, state ? "True" : "False", false);
    ShowButtons();
    if (key == "sound state") {
        if (AudioManager* audio = AudioManager::Instance())
            audio->ChangeMuteState(!state);
    }
}

void SettingsDualStates::ShowButtons() {
    if (on != nullptr)
        on->Object().SetActive(state);
    if (off != nullptr)
        off->Object().SetActive(!state);
}

}  // namespace tuvelo
