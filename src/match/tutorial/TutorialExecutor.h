#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Image;
class Notepad;
class Tile;

/// A simple guide for the first real match: it blinks four help pictures in turn (spell a word,
/// submit it, longer words score more, take a tile back) while the notepad's "run tutorial"
/// reads "true", and writes "false" there once the player took a tile back.
class TutorialExecutor : public Component {
public:
    /// Holds "run tutorial"; not owned.
    Notepad* notepad = nullptr;
    Image* help1 = nullptr;
    Image* help2 = nullptr;
    Image* help3 = nullptr;
    Image* help4 = nullptr;
    /// Dims the screen while the player should submit.
    Image* background = nullptr;
    Color disableColor{1, 1, 1, 0};
    Color enableColor = Color::White();
    Color enableBlackTransparentColor{0, 0, 0, 0.55f};
    /// "true word", "submit", "more score" or "remove character".
    std::string tutorialState;
    /// The running blink.
    TweenHandle tutorialTween;
    /// Seconds of each half of a blink and of the background's fades.
    float duration = 0.6f;

    static constexpr float kRemoveCharacterDelay = 9.0f;

    /// Blinks `image` until the next run; when that stops it, the image fades out.
    void Run(Image* image);
    /// The player's holder spells a word.
    void HandleTrueWordArrangement();
    /// The player submitted a word.
    void HandleSubmission();
    void HandleRemoveCharacter();
    void HandleBackToChooseable(Tile* tile);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitAndRemoveCharacter();

    Subscriptions _subs;
};

}  // namespace tuvelo
