#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "screens/endlevel/MatchOutcome.h"

namespace tuvelo {

class Graphic;
class Text;

/// The screen of WIN, whoever leads: confetti when the human won (or after the tutorial), a
/// sad face that pops in and fades when not; 0.5 s later the sound of the result, 2 s after
/// that END_MENU for a win, or the lost-level choices (BEYOND_LIMITS) for a match not won.
class WinUI : public Component {
public:
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kEndMenuDelay = 2.0f;
    static constexpr float kFaceSeconds = 0.5f;

    /// The sad face shown when the human did not win.
    Graphic* failedEmoji = nullptr;
    /// Written from the result when the screen opens: "Win" when set, else "timeout".
    bool _playerWin = true;
    /// How the match ended; not owned. Without it the scores alone decide.
    MatchOutcome* outcome = nullptr;

    /// Names the result, and the two scores, when set.
    Text* title = nullptr;
    Text* scores = nullptr;
    std::string wonTitle = "You win!";
    std::string lostTitle = "Your rival wins";
    std::string drawTitle = "A draw";
    std::string gaveUpTitle = "You gave up";
    std::string outOfTimeTitle = "Out of time";
    std::string tutorialTitle = "Well played!";

protected:
    void OnEnable() override;

private:
    void ShowSadFace();
    void ShowTexts(bool afterTutorial, MatchEnd end);
    Routine WaitAndEnd();

    TweenHandle _faceTween;
};

}  // namespace tuvelo
