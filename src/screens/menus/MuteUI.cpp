/*
 * Keeps the mute button, the audio manager and the saved GameIsMute in step: a tap goes through
 * ChangeMuteState, while a mute announced by the audio manager only redraws the button.
 */
#include "screens/menus/MuteUI.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/save/GameState.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void MuteUI::OnEnable() {
    _subs += AudioManager::OnMuteChanged.Subscribe(this, &MuteUI::HandleMuteChanged);
    // On the first activation the state may still be unset; Start then finds it and draws the
    // button.
    if (gameState != nullptr)
        ChangeMuteButtonSprite(gameState->GameIsMute);
}

void MuteUI::OnDisable() {
    _subs.Clear();
}

// Must stay a redraw: calling ChangeMuteState here would send the announced value back to the
// audio manager and save again.
void MuteUI::HandleMuteChanged(bool mute) {
    ChangeMuteButtonSprite(mute);
}

void MuteUI::Start() {
    if (muteButtonSprite == nullptr)
        muteButtonSprite = Object().GetComponent<Image>();
    if (gameState == nullptr) {
        if (GameManager* manager = GameManager::Instance())
            gameState = &manager->GetGameState();
    }
    if (gameState != nullptr)
        ChangeMuteState(gameState->GameIsMute);
}

void MuteUI::ChangeMuteState() {
    // Without a game state there is no value to flip, and the call mutes.
    ChangeMuteState(gameState == nullptr || !gameState->GameIsMute);
}

void MuteUI::ChangeMuteState(bool mute) {
    ChangeMuteButtonSprite(mute);
    if (AudioManager* audio = AudioManager::Instance())
        audio->ChangeMuteState(mute);
    if (gameState != nullptr) {
        gameState->GameIsMute = mute;
        gameState->Save();
    }
}

void MuteUI::ChangeMuteButtonSprite(bool mute) {
    const auto& sprite = mute ? muteSprite : unmuteSprite;
    if (muteButtonSprite != nullptr && sprite != nullptr)
        muteButtonSprite->sprite = sprite;
    if (label != nullptr)
        label->text = mute ? muteText : unmuteText;
}

}  // namespace tuvelo
