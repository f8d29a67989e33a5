#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class Image;
class Text;

/// The inactivity countdown: when the executive reports that nobody acted for too long, the
/// panel fades in with a running seconds-and-milliseconds countdown and a blinking image; if
/// nobody acts before it runs out, a whistle sounds and the match ends.
class AlertWarn : public Component {
public:
    /// The countdown ran out: raised just before the match ends by the clock.
    static Event<> OnTimeOut;

    Image* text = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Text* second = nullptr;
    Text* milliSecond = nullptr;
    /// Seconds of the countdown.
    float alertDuration = 5;

    /// Seconds left, never below 0.
    float TimerGetter() const;
    void TimerSetter(float newTime) { static_cast<void>(newTime); }
    bool IsOn() const { return _on; }
    /// "04" for 4 seconds; milliseconds always in three digits ("007", "042", "420").
    static std::string SecondsText(int seconds);
    static std::string MillisecondsText(int milliseconds);

    void HandleAlertStateChange(bool newState);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { ManageTimerNumbers(); }

private:
    void ChangeCanvasAppearance(bool state);
    void RunAlert();
    void ManageTimerNumbers();
    void ShowTime(float secondsLeft);
    void TimeOut();

    float _startSecond = 0;
    bool _on = false;
    TweenHandle _canvasTween;
    TweenHandle _timerTween;
    Subscriptions _subs;
};

/// A button that gives up the rest of the match.
class CantSolveButton : public Component {
public:
    /// The player gave up: raised just before the match ends.
    static Event<> OnGaveUp;

    void CantSolve();
};

}  // namespace tuvelo
