/*
 * Runs the inactivity countdown and ends the match when it expires. The executive's alert event
 * switches it on or off: on fades the panel in and starts a tween sequence whose completion is the
 * time-out, off kills that sequence. The digits do not come from the sequence; every update
 * computes them from the start time while the alert is on. The give-up button at the end takes the
 * other path to the same final state.
 */
#include "match/submission/AlertWarn.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "match/submission/Executive.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

Event<> AlertWarn::OnTimeOut;
Event<> CantSolveButton::OnGaveUp;

namespace {
StaticReset gReset{[] {
    AlertWarn::OnTimeOut.Clear();
    CantSolveButton::OnGaveUp.Clear();
}};
}  // namespace

std::string AlertWarn::SecondsText(int seconds) {
    return (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

std::string AlertWarn::MillisecondsText(int milliseconds) {
    std::string s = std::to_string(milliseconds);
    // The two checks add up: 7 becomes "07", then "007", while 42 passes only the first and
    // becomes "042".
    if (milliseconds < 100)
        s = "0" + s;
    if (milliseconds <= 9)
        s = "0" + s;
    return s;
}

void AlertWarn::OnEnable() {
    _subs += Executive::AlertStateChange.Subscribe(this, &AlertWarn::HandleAlertStateChange);
}

void AlertWarn::OnDisable() {
    _subs.Clear();
}

float AlertWarn::TimerGetter() const {
    const float elapsed = GetScene().GetTime().time - _startSecond;
    // Started at 12 with a duration of 5, the clock at 14.5 gives 2.5 left; at 18 the result is
    // held at 0.
    return std::max(0.0f, alertDuration - elapsed);
}

void AlertWarn::HandleAlertStateChange(bool newState) {
    _on = newState;
    ChangeCanvasAppearance(newState);
    if (newState) {
        RunAlert();
    } else {
        _timerTween.Kill();  // the time-out never comes
    }
}

void AlertWarn::ChangeCanvasAppearance(bool state) {
    // An alert that goes off during the 0.4-second fade-in must not leave two tweens writing the
    // group's alpha.
    _canvasTween.Kill();
    if (!canvasGroup)
        return;
    _canvasTween = UiTweens::Fade(Tweens(), *canvasGroup, state ? 1.0f : 0.0f, state ? 0.4f : 1.0f)
                       .SetEase(Ease::InOutSine)
                       .SetOwner(this);
}

void AlertWarn::RunAlert() {
    _timerTween.Kill();
    _startSecond = GetScene().GetTime().time;
    SequenceHandle sequence = Tweens().Sequence();
    // One blink step per started second, fading out on even steps and back in on odd ones: a
    // duration of 5 gives five steps, and so does 4.5.
    for (int i = 0; static_cast<float>(i) < alertDuration; ++i) {
        // Without an image there is no blinking, but the countdown tween below still gives the
        // sequence its length.
        if (!text)
            break;
        const bool even = i % 2 == 0;
        sequence.Append(
            UiTweens::Color(Tweens(), *text, even ? Color::Clear() : Color::White(), 1.0f)
                .SetEase(even ? Ease::InExpo : Ease::OutExpo));
    }
    // Only keeps the sequence at least as long as the countdown.
    sequence.Insert(0, Tweens()
                           .To<float>([this] { return TimerGetter(); },
                                      [this](float v) { TimerSetter(v); }, 0.0f, alertDuration)
                           .SetEase(Ease::Linear));
    sequence.OnComplete([this] { TimeOut(); }).SetOwner(this);
    _timerTween = sequence;
}

void AlertWarn::ManageTimerNumbers() {
    if (_on)
        ShowTime(TimerGetter());
}

void AlertWarn::ShowTime(float secondsLeft) {
    const int s = static_cast<int>(secondsLeft);
    // The fraction is cut, not rounded: 3.25 seconds left shows 3 and 250.
    const int ms = static_cast<int>((secondsLeft - static_cast<float>(s)) * 1000.0f);
    if (second)
        second->text = SecondsText(s);
    if (milliSecond)
        milliSecond->text = MillisecondsText(ms);
}

void AlertWarn::TimeOut() {
    // Cleared first, so the next update no longer writes over the zeros set below.
    _on = false;
    if (second)
        second->text = "00";
    if (milliSecond)
        milliSecond->text = "000";
    ChangeCanvasAppearance(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("whistle");
    // Only a match in play ends by the clock; the alert is off everywhere else.
    GameManager* game = GameManager::Instance();
    if (game && game->IsGameIn(AppState::PLAY)) {
        // Raised before the state change, so the listeners run while the game is still in PLAY.
        OnTimeOut.Raise();
        game->ChangeStateTo(AppState::WIN);
    }
}

void CantSolveButton::CantSolve() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    // The event is tied to a match in play, whereas the change to WIN below is requested in any
    // state.
    if (game->IsGameIn(AppState::PLAY))
        OnGaveUp.Raise();
    game->ChangeStateTo(AppState::WIN);
}

}  // namespace tuvelo
