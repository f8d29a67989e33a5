#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class GameState;
class Image;
class Text;

/// The mute button over the saved game's `GameIsMute`: applied at the first run, flipped by a
/// tap, saved on every change. It shows its state with a picture, or with a label's text where
/// the game has no picture for it.
class MuteUI : public Component {
public:
    std::shared_ptr<const Sprite> muteSprite;
    std::shared_ptr<const Sprite> unmuteSprite;
    /// The saved game; taken from the game manager when not set.
    GameState* gameState = nullptr;
    /// Its own image when not set.
    Image* muteButtonSprite = nullptr;
    /// Optional label with the texts of the two states.
    Text* label = nullptr;
    std::string muteText = "Sound off";
    std::string unmuteText = "Sound on";

    /// The button: flips the stored value.
    void ChangeMuteState();
    void ChangeMuteState(bool mute);
    void ChangeMuteButtonSprite(bool mute);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    /// Shows the game's one mute, whichever control changed it.
    void HandleMuteChanged(bool mute);
    Subscriptions _subs;
};

}  // namespace tuvelo
