/*
 * Walks the player through four help pictures as a chain of states kept as text in tutorialState:
 * "true word", "submit", "more score", "remove character". The handlers for a spelled word, a
 * submission and a returned tile act only in the state they wait for, so early or repeated events
 * change nothing. The step to "remove character" comes from a timed routine instead. Each step
 * starts its picture through Run, which first stops the one before.
 */
#include "match/tutorial/TutorialExecutor.h"

#include "core/notepad/Notepad.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void TutorialExecutor::OnEnable() {
    if (notepad == nullptr || notepad->GetMessage("run tutorial", "") != "true") {
        // Done before (or nowhere to ask): the guide stays hidden, bound to nothing.
        Object().SetActive(false);
        return;
    }
    tutorialState = "true word";
    Run(help1);
    _subs += Tile::OnBackToChoosables.Subscribe(this, &TutorialExecutor::HandleBackToChooseable);
}

void TutorialExecutor::OnDisable() {
    _subs.Clear();
}

void TutorialExecutor::Run(Image* image) {
    // Stopping the old blink sets off its OnKill fade, so the previous picture disappears while
    // the new one starts.
    tutorialTween.Kill();
    if (image == nullptr)
        return;
    tutorialTween =
        UiTweens::Color(Tweens(), *image, enableColor, duration)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetOwner(this)
            .OnKill([this, image] {
                UiTweens::Color(Tweens(), *image, disableColor, duration).SetOwner(this);
            });
}

void TutorialExecutor::HandleTrueWordArrangement() {
    if (tutorialState != "true word")
        return;
    tutorialState = "submit";
    Run(help2);
    if (background != nullptr) {
        background->raycastTarget = true;
        UiTweens::Color(Tweens(), *background, enableBlackTransparentColor, duration)
            .SetOwner(this);
    }
}

void TutorialExecutor::HandleSubmission() {
    if (tutorialState != "submit")
        return;
    tutorialState = "more score";
    Run(help3);
    if (background != nullptr) {
        UiTweens::Color(Tweens(), *background, disableColor, duration).SetOwner(this);
        background->raycastTarget = false;
    }
    // "more score" waits for no event from the player: the routine moves on after
    // kRemoveCharacterDelay, 9 seconds.
    StartRoutine(WaitAndRemoveCharacter());
}

Routine TutorialExecutor::WaitAndRemoveCharacter() {
    co_await WaitForSeconds(kRemoveCharacterDelay);
    HandleRemoveCharacter();
}

void TutorialExecutor::HandleRemoveCharacter() {
    Run(help4);
    tutorialState = "remove character";
}

void TutorialExecutor::HandleBackToChooseable(Tile* /*tile*/) {
    if (tutorialState != "remove character")
        return;
    // No new Run follows, so help4 fades out and nothing blinks afterwards.
    tutorialTween.Kill();
    if (notepad != nullptr)
        notepad->Add("run tutorial", "false", false);
}

}  // namespace tuvelo
