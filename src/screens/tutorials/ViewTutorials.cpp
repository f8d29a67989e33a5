/*
 * Animates tutorial pages and hands, and moves the game between states as tutorial steps finish.
 * Input arrives through events, namely game state changes and submitted words, which the
 * components subscribe to in `OnEnable` and drop in `OnDisable`. Output leaves as tweens, as the
 * shared flag `UITutorialEnable`, as the step-done events and as calls to `ChangeStateTo`. The
 * looping tweens are kept in handles, so that a restart can kill the old loop before it starts
 * another on the same object.
 */
#include "screens/tutorials/ViewTutorials.h"

#include "core/GameManager.h"
#include "core/utilities/InvariantNumber.h"
#include "match/submission/SubmitButton.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/render/Camera.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

bool TutorialUI::UITutorialEnable = false;
Event<TutorialEvent&> TutorialEvent::OnEventDone;
static StaticReset gReset{[] {
    TutorialUI::UITutorialEnable = false;
    TutorialEvent::OnEventDone.Clear();
}};

// `views` must be filled before this runs. It hides all the pages, so the first one appears only
// after `Switch(true)`; a caller that activates the pager's object has to do that first, or the
// page would be hidden again.
void Tutorial::OnEnable() {
    _viewsPlayer = ListPlayer<Image*>(views, 0, true, false);
    for (Image* view : views)
        view->Object().SetActive(false);
    Initialize();
}

void Tutorial::FadeCurrentView(bool fadeIn) {
    if (Image* view = CurrentView()) {
        _fade = UiTweens::Fade(Tweens(), *view, fadeIn ? 1.0f : 0.0f, fadeDuration)
                    .SetUpdate(true)
                    .SetOwner(this);
    }
}

// The old page is switched off at once, and only the new one fades. At either end the pointer
// stays put: with 4 views and pointer 3, 3 + 1 < 4 fails, so the same page goes off, comes back on
// and fades in again.
Image* Tutorial::ChangeView(bool next) {
    Image* old = CurrentView();
    if (old != nullptr)
        old->Object().SetActive(false);
    if (next && IsNextable())
        _viewsPlayer.SetPointer(Pointer() + 1);
    else if (!next && IsPreviousable())
        _viewsPlayer.SetPointer(Pointer() - 1);
    Image* now = CurrentView();
    if (now != nullptr) {
        now->Object().SetActive(true);
        // Starts from clear, or a page left opaque by an earlier visit would show at full strength
        // with no fade.
        now->color = now->color.WithAlpha(0);
        FadeCurrentView(true);
    }
    return now;
}

Image* Tutorial::Switch(bool on) {
    Image* view = CurrentView();
    if (view == nullptr)
        return nullptr;
    if (on)
        view->Object().SetActive(true);
    view->color = view->color.WithAlpha(on ? 0.0f : 1.0f);
    _fade = UiTweens::Fade(Tweens(), *view, on ? 1.0f : 0.0f, fadeDuration)
                .SetUpdate(true)
                .SetOwner(this);
    if (!on)
        view->Object().SetActive(false);
    return view;
}

void TutorialUI::OnEnable() {
    _subs += SubmitButton::NewWordSubmitted.Subscribe([this] { HandleNewSubmittedWord(); });
}

void TutorialUI::OnDisable() {
    _subs.Clear();
}

void TutorialUI::HandleNewSubmittedWord() {
    ChangeActiveState(false);
    UITutorialEnable = false;
}

// Only an exact match shows the overlay, and any other number hides it. With `pauseSteps` {2, 5},
// step 2 shows it, 3 hides it and 5 shows it again.
void TutorialUI::HandleProgress(int newNumber, const std::string&) {
    ChangeActiveState(std::find(pauseSteps.begin(), pauseSteps.end(), newNumber) !=
                      pauseSteps.end());
}

// Both values pass through the same steps, so hiding the overlay restarts the hand's pulse as
// well.
void TutorialUI::ChangeActiveState(bool state) {
    UITutorialEnable = state;
    if (transparentLayer != nullptr)
        transparentLayer->raycastTarget = state;
    if (group != nullptr)
        group->blocksRaycasts = state;
    ChangeTransparentLayerActivation(state);
    ExecuteHandTween();
}

void TutorialUI::ChangeTransparentLayerActivation(bool state) {
    // A fade still running the other way would fight the new one over the group's alpha.
    _fadeTween.Kill();
    if (group != nullptr) {
        _fadeTween = UiTweens::Fade(Tweens(), *group, state ? 1.0f : 0.0f, 0.5f)
                         .SetEase(Ease::InOutSine)
                         .SetOwner(this);
    }
}

void TutorialUI::ExecuteHandTween() {
    if (hand == nullptr)
        return;
    Transform& t = hand->GetTransform();
    // The old pulse may have been cut off part way, say at 0.8. Without this reset the new loop
    // would swing between 0.8 and 0.7 instead of 1 and 0.7.
    t.SetLocalScale(Vector3::One());
    _handTween.Kill();
    _handTween = TransformTweens::Scale(Tweens(), t, 0.7f, 0.5f)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetOwner(this);
}

void TutorialUI::HandleTutorialFinish() {
    ChangeActiveState(true);
    if (settings != nullptr)
        settings->SetString("tutorial completed", "yes");
}

void TutorialUI::ResetTutorials() {
    if (settings != nullptr)
        settings->DeleteKey("tutorial completed");
}

void TutorialUI::PrintObjectPosition() {
    const Camera* camera = Camera::Main(GetScene());
    auto* rect = image != nullptr ? image->Object().GetComponent<RectTransform>() : nullptr;
    if (camera == nullptr || rect == nullptr || obj == nullptr)
        return;
    const Vector3 p = camera->WorldToScreenPoint(obj->Position());
    rect->SetScreenPosition({p.x, p.y});
}

void TutorialController::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe([this](AppState) {
        if (IsActiveAndEnabled())
            StartRoutine(WaitAndChange());
    });
}

void TutorialController::OnDisable() {
    _subs.Clear();
}

// `firstTime` is used up only when the game is in `currentState`, so changes to other states leave
// the one chance intact. The state is tested once, before the wait. A delay of 0 skips the loop
// and changes the state without waiting for a frame end.
Routine TutorialController::WaitAndChange() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->IsGameIn(currentState) || !firstTime)
        co_return;
    firstTime = false;  // a second change while this one waits starts nothing
    for (int frames = 0; frames < frameCountDelay; ++frames)
        co_await WaitForEndOfFrame();
    game->ChangeStateTo(state);
}

std::string TutorialEvent::OnSave() {
    return std::to_string(order);
}

void TutorialEvent::OnLoad(const std::string& otherData) {
    order = InvariantNumber::ParseInt32(otherData).value_or(0);
}

// The step's own listeners run first, then those of all steps, and the state change comes last, so
// both groups are called before this step asks for the new state.
void TutorialEvent::Done() {
    OnDone.Raise();
    OnEventDone.Raise(*this);
    if (ChangeStateAfter) {
        if (GameManager* game = GameManager::Instance())
            game->ChangeStateTo(state);
    }
}

void TapTutorial::OnEnable() {
    if (pointer == nullptr)
        return;
    pointer->SetLocalScale(Vector3::One());
    _tween = TransformTweens::Scale(Tweens(), *pointer, 0.7f, 0.4f)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetOwner(this);
}

void TapTutorial::OnDisable() {
    _tween.Kill();
}

// Replaces whatever `wayPoints` held with the children's positions, in child order. These are
// local to `wayPointParent`, while `Play` applies them as the hand's local positions, so the
// hand's parent must share that space for the path to lie where the markers are.
void SwipeTutorial::Awake() {
    wayPoints.clear();
    if (wayPointParent == nullptr)
        return;
    for (GameObject* child : wayPointParent->Object().Children())
        wayPoints.push_back(child->GetTransform().LocalPosition());
}

void SwipeTutorial::OnEnable() {
    _images = Object().GetComponentsInChildren<Graphic>();
    // Reacts to changes only: enabled while PLAY is already running, the hand waits for the next
    // change into PLAY.
    _subs += GameManager::OnStateChange.Subscribe([this](AppState s) {
        if (s == AppState::PLAY)
            Play();
        else
            FadeImages(false, 0);
    });
}

void SwipeTutorial::OnDisable() {
    _subs.Clear();
    _oscillation.Kill();
    _fade.Kill();
}

// All the fades are inserted at the same time, so the images change together: a delay of 1 has
// them run from second 1 to 1.5. The swipe itself is not stopped here and goes on while the images
// are clear.
void SwipeTutorial::FadeImages(bool visibilityState, float delay) {
    _fade.Kill();
    SequenceHandle sequence = Tweens().Sequence();
    for (Graphic* g : _images) {
        sequence.Insert(delay, UiTweens::Fade(Tweens(), *g, visibilityState ? 1.0f : 0.0f, 0.5f)
                                   .SetEase(Ease::InOutSine));
    }
    _fade = TweenHandle(sequence).SetOwner(this);
}

void SwipeTutorial::Play() {
    FadeImages(true, 0);
    // Without a hand or a path the images still fade in; only the movement is left out.
    if (hand == nullptr || wayPoints.empty())
        return;
    _oscillation.Kill();
    _oscillation = TransformTweens::PathMoveLocal(Tweens(), *hand, wayPoints, swipeDuration, 10)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetOwner(this);
}

void FadeTapTutorial::Awake() {
    if (handImage == nullptr)
        handImage = Object().GetComponent<Graphic>();
}

void FadeTapTutorial::Play() {
    // `Play` can be called before `Awake` has found the graphic, so the lookup is repeated here.
    if (handImage == nullptr)
        handImage = Object().GetComponent<Graphic>();
    if (handImage == nullptr)
        return;
    Transform& t = handImage->GetTransform();
    t.SetLocalScale(Vector3::One());
    _fade.Kill();
    _fade = UiTweens::Fade(Tweens(), *handImage, 1.0f, 0.5f).SetOwner(this);
    _pulse.Kill();
    _pulse = TransformTweens::Scale(Tweens(), t, 0.5f, 0.5f)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetOwner(this);
}

void FadeTapTutorial::Stop() {
    if (handImage == nullptr)
        return;
    // Fading in takes 0.5 seconds and fading out 0.2. If `Stop` came 0.1 seconds after `Play` and
    // the first fade were left alive, it would outlast the second and bring the hand back.
    _fade.Kill();
    _fade = UiTweens::Fade(Tweens(), *handImage, 0.0f, 0.2f).SetOwner(this);
}

}  // namespace tuvelo
