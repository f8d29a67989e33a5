#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Graphic;
class Text;

/// The screen of WIN, whoever leads: confetti when the human won (or after the tutorial), a
/// sad face that pops in and fades when not; 0.5 s later a sound, 2 s after that END_MENU.
class WinUI : public Component {
public:
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kEndMenuDelay = 2.0f;
    static constexpr float kFaceSeconds = 0.5f;

    /// The sad face shown when the human did not win.
    Graphic* failedEmoji = nullptr;
    /// Scene data that no operation writes: "Win" when set, else "timeout", after every match.
    bool _playerWin = true;

    /// Names the winner, and the two scores, when set.
    Text* title = nullptr;
    Text* scores = nullptr;
    std::string wonTitle = "You win!";
    std::string lostTitle = "Your rival wins";
    std::string tutorialTitle = "Well played!";

protected:
    void OnEnable() override;

private:
    void ShowSadFace();
    void ShowTexts(bool afterTutorial, bool playerWon);
    Routine WaitAndEnd();

    TweenHandle _faceTween;
};

}  // namespace tuvelo
