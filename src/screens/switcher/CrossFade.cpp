/*
 * Covers the screen, runs one action behind the cover and then hides the overlay. Run starts the
 * fade-in, whose completion starts WaitAndRun, and _covering stays true across both so that a
 * second request is refused.
 */
#include "screens/switcher/CrossFade.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

bool CrossFade::Run(std::function<void()> inMiddle) {
    if (_covering) {
        Log::WarningInEditor("a cross-fade is already running; the new one is dropped");
        return false;
    }
    if (!canvasGroup) {
        Log::Error("the cross-fade has no canvas group; running its middle step at once");
        if (inMiddle)
            inMiddle();
        return true;
    }
    _covering = true;
    _tween.Kill();  // the unseen fade-out of an earlier run
    _tween =
        UiTweens::Fade(Tweens(), *canvasGroup, 1.0f, kFadeInSeconds)
            .SetOwner(this)
            .OnComplete([this, action = std::move(inMiddle)] { StartRoutine(WaitAndRun(action)); });
    return true;
}

void CrossFade::OnDisable() {
    if (!_covering)
        return;
    _covering = false;
    _tween.Kill();
}

Routine CrossFade::WaitAndRun(std::function<void()> inMiddle) {
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    // Cleared before SetActive(false) below, because OnDisable would otherwise take this for an
    // interruption and kill the fade-out that brings alpha back to 0 for the next run.
    _covering = false;
    if (inMiddle)
        inMiddle();
    _tween = UiTweens::Fade(Tweens(), *canvasGroup, 0.0f, kFadeOutSeconds).SetOwner(this);
    Object().SetActive(false);
}

}  // namespace tuvelo
