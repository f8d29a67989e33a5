#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;

/// A full-screen overlay that fades in over 1 s, runs an action while the screen is covered
/// (two frame ends later), and vanishes at once while its alpha returns to 0 over 1.8 s
/// unseen. While covering it takes every tap, and a second request is refused, so a double
/// tap cannot run the action twice.
class CrossFade : public Component {
public:
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 1.8f;

    /// The overlay's group, whose alpha is faded.
    CanvasGroup* canvasGroup = nullptr;

    /// Starts a cross-fade; false (and nothing runs) while one is still covering the screen.
    bool Run(std::function<void()> inMiddle);
    /// From `Run` until its middle action has run.
    bool IsCovering() const { return _covering; }

protected:
    /// Hidden while covering (by anyone but itself): the pending action is dropped, and the
    /// overlay can be run again.
    void OnDisable() override;

private:
    Routine WaitAndRun(std::function<void()> inMiddle);

    TweenHandle _tween;
    bool _covering = false;
};

}  // namespace tuvelo
