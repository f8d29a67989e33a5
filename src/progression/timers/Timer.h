#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// A whole-second countdown on scaled game time: it raises each passed second and its end,
/// and can be paused, resumed where it stopped, reset, extended and run out quickly.
class Timer : public Component {
public:
    /// The passed whole seconds and the seconds still to go.
    Event<int, float> OnPassedSecond;
    /// The countdown's length, when a run starts from its beginning.
    Event<float> OnStart;
    /// The passed seconds, when the countdown reaches 0.
    Event<int> OnFinish;

    std::string id;
    /// Seconds; a negative length counts as 0.
    float countDownSeconds = 0;

    const std::string& ID() const { return id; }
    float DefualtCountDownSeconds() const { return countDownSeconds; }
    int PassedSeconds() const { return _passedSeconds; }
    bool IsOn() const { return _isOn; }
    int StayedSecond() const { return static_cast<int>(countDownSeconds) - _passedSeconds; }
    bool MiddleOfTime() const { return _passedSeconds != 0; }

    /// Stores the length, resets when idle, and starts when no countdown runs.
    void On(float seconds);
    /// Starts the countdown, or resumes a paused one: the second it was waiting on counts at
    /// once.
    void On();
    void Pause();
    /// Without `force` nothing happens while a countdown runs; with it the run is stopped.
    /// Then the countdown is back at 0 passed seconds, ready to start.
    void ResetTimer(bool force);
    /// Adds `seconds` one second every two frames, showing each, then starts over with the
    /// longer length.
    void AddTime(float seconds);
    /// Runs the passed seconds up to the length over 2 seconds.
    void CountDownFaster();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Run { Fresh, Paused, Running, Done };

    Routine CountDown();
    Routine Extend(float seconds);
    void PassOneSecond();

    int _passedSeconds = 0;
    bool _isOn = false;
    Run _run = Run::Fresh;
    float _remaining = 0;
    bool _waiting = false;  // the routine stopped inside its one-second wait
    RoutineHandle _routine;
    RoutineHandle _extend;
    TweenHandle _faster;
};

}  // namespace tuvelo
