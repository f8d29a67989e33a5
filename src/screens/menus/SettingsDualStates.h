#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Button;
class Notepad;

/// A two-state switch of the settings screen over one note: "True" or "False". The `on`
/// button shows while the switch is on, the `off` button while it is off; either flips it.
/// The "sound state" switch also mutes or unmutes the game.
class SettingsDualStates : public Component {
public:
    /// Where the setting lives; not owned.
    Notepad* infoCenter = nullptr;
    /// The note ID of the setting ("sound state", "vibration state").
    std::string key;
    Button* on = nullptr;
    Button* off = nullptr;
    bool state = false;

    /// The switch's button: flips it and stores it.
    void ChangeState();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowButtons();
    /// The sound switch follows the game's one mute, whichever control changed it.
    void HandleMuteChanged(bool mute);
    Subscriptions _subs;
    bool _started = false;
};

}  // namespace tuvelo
