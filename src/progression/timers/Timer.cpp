/*
 * Counts down in steps of up to one second and reports the start, each step and the finish through
 * events. `_run` tells how far the count has come, and `_isOn` whether it is switched on. A fresh
 * count takes its remaining time from `countDownSeconds`, while a paused one goes on with what it
 * had left. A finished count starts again only after ResetTimer.
 */
#include "progression/timers/Timer.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace tuvelo {

void Timer::OnEnable() {
    ResetTimer(false);
}

void Timer::OnDisable() {
    // Its routines stopped with it; what was running is paused where it stood.
    if (_run == Run::Running)
        _run = Run::Paused;
    _isOn = false;
    // The fast run is a tween and not a routine, so it has to be ended separately.
    _faster.Kill();
}

void Timer::On(float seconds) {
    countDownSeconds = seconds;
    ResetTimer(false);
    if (!_isOn)
        On();
}

void Timer::On() {
    if (_isOn || _run == Run::Done || !IsActiveAndEnabled())
        return;
    _isOn = true;
    _routine = StartRoutine(CountDown());
}

void Timer::Pause() {
    if (_run != Run::Running)
        return;
    _isOn = false;
    _run = Run::Paused;
    StopRoutine(_routine);
}

void Timer::ResetTimer(bool force) {
    if (_isOn && !force)
        return;
    if (_isOn) {
        _isOn = false;
        StopRoutine(_routine);
    }
    _passedSeconds = 0;
    _waiting = false;
    _run = Run::Fresh;
}

Routine Timer::CountDown() {
    if (_run == Run::Fresh) {
        _run = Run::Running;
        OnStart.Raise(countDownSeconds);
        _remaining = std::max(0.0f, countDownSeconds - static_cast<float>(_passedSeconds));
    } else {
        _run = Run::Running;
        // `_waiting` is still set if a pause cut a second short. That second counts as passed on
        // resuming: paused with 5 left, the count goes on from 4.
        if (_waiting)
            PassOneSecond();
    }
    while (_remaining > 0) {
        _waiting = true;
        // The last step may be shorter: 2.5 s is waited as 1, 1 and 0.5, and `_passedSeconds` ends
        // at 3 because it counts steps.
        co_await WaitForSeconds(std::min(_remaining, 1.0f));
        PassOneSecond();
    }
    _run = Run::Done;
    _isOn = false;
    OnFinish.Raise(_passedSeconds);
}

void Timer::PassOneSecond() {
    _waiting = false;
    _remaining = _remaining < 1 ? 0 : _remaining - 1;
    ++_passedSeconds;
    OnPassedSecond.Raise(_passedSeconds, _remaining);
}

void Timer::AddTime(float seconds) {
    if (!IsActiveAndEnabled() || _extend.IsRunning())
        return;
    _extend = StartRoutine(Extend(seconds));
}

Routine Timer::Extend(float seconds) {
    // Pausing clears `_isOn`; otherwise the ResetTimer(false) at the end would return without
    // effect and the count would not start over with the longer time.
    Pause();
    while (seconds > 0) {
        const float step = std::min(seconds, 1.0f);
        seconds -= 1;
        OnPassedSecond.Raise(_passedSeconds, countDownSeconds - static_cast<float>(_passedSeconds));
        countDownSeconds += step;
        co_await WaitForEndOfFrame();
        co_await WaitForEndOfFrame();
    }
    ResetTimer(false);
    On();
}

void Timer::CountDownFaster() {
    _faster.Kill();
    // The cast drops the fraction, so with 3 of 10.5 seconds passed the value runs from 3 to 10.
    const int end = static_cast<int>(countDownSeconds);
    _faster =
        Tweens()
            .FromTo<int>(
                [this](int value) {
                    OnPassedSecond.Raise(_passedSeconds,
                                         countDownSeconds - static_cast<float>(_passedSeconds));
                    _passedSeconds = value;
                },
                _passedSeconds, end, 2.0f)
            .SetEase(Ease::InOutSine)
            .SetOwner(this)
            .OnComplete([this] { _isOn = false; });
}

}  // namespace tuvelo
