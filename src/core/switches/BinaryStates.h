#pragma once

#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class GameObject;
class Image;
class Notepad;

/// An on/off control whose value is read and written through two delegates. At its first run
/// it reads the value (when it has a getter) and applies it, writing it back once; a click
/// flips it.
class BinaryStates : public Component {
public:
    using GetBinaryState = std::function<bool()>;
    using SetBinaryState = std::function<void(bool)>;

    GetBinaryState GetState;
    SetBinaryState SetState;
    std::shared_ptr<const Sprite> enableSprite;
    std::shared_ptr<const Sprite> disableSprite;
    /// The image that shows the picture; optional.
    Image* buttonSprite = nullptr;
    /// Where the control's two looks are whole widgets rather than pictures: the one of the
    /// current state is shown, the other hidden. Optional.
    GameObject* enableObject = nullptr;
    GameObject* disableObject = nullptr;
    bool state = false;

    void ChangeState(bool newState);
    /// The control's click: the opposite of the stored state.
    void ChangeState();
    /// The picture step alone.
    void ChangeButtonSprite(bool newState);

protected:
    void Start() override;
};

/// The vibration switch of the settings screen: a `BinaryStates` bound to the saved game's
/// `VibrationOn`, which every vibration request asks.
class Vibration : public BinaryStates {
public:
    /// Kept for the layout; no operation uses it.
    Image* muteButtonSprite = nullptr;
    /// When set, its "vibration state" note follows the switch, so the sound manager's note
    /// gate never disagrees with it. Not owned.
    Notepad* infoCenter = nullptr;

    static bool GetVibrationState();
    /// Stores `VibrationOn` and saves the game.
    void SetVibrationState(bool newState);

protected:
    void Awake() override;
};

}  // namespace tuvelo
