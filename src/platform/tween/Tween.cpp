/*
 * Runs one tween's life. Advance steps a top-level tween: it waits out the delay, calls Begin,
 * carries time over into rounds and ends in Finish. A nested tween is moved by its sequence
 * through Begin and Seek instead. Both ways meet in MoveTo, which draws the round and fires
 * onUpdate. _killed is checked again after steps that run callbacks, since these may kill the
 * tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/tween/SequenceTween.h"

namespace tuvelo {
namespace {

bool WarnIfNested(const Tween& tween, const char* what) {
    if (tween.Parent() == nullptr)
        return false;
    Log::WarningInEditor(std::string("Tween: ") + what +
                         " ignored: a tween inside a sequence is driven by its sequence");
    return true;
}

}  // namespace

bool Tween::IsPlaying() const {
    const Tween* root = this;
    while (root->_parent != nullptr)
        root = root->_parent;
    // The pause is read from the outermost sequence, as Pause refuses nested tweens; the kill flag
    // is this tween's own.
    return !_killed && !root->_paused;
}

float Tween::FullDuration() const {
    // Tested before loops, so an endless tween of no length counts as 0, not infinite.
    if (duration <= 0)
        return 0;
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
}

void Tween::Pause() {
    if (!WarnIfNested(*this, "Pause"))
        _paused = true;
}

void Tween::Play() {
    if (!WarnIfNested(*this, "Play"))
        _paused = false;
}

void Tween::Kill(bool complete) {
    if (_killed || WarnIfNested(*this, "Kill"))
        return;
    if (complete) {
        Complete();
    } else {
        Die(true);
    }
}

void Tween::Complete() {
    // _ending stops an onComplete action that calls Complete from ending the tween again.
    if (_killed || _ending || WarnIfNested(*this, "Complete"))
        return;
    if (!Begin())
        return;
    int loop = std::max(loops, 1) - 1;
    if (loops < 0) {
        // An endless loop stops at the end value of the round it is in.
        loop = _loop;
        // Odd yoyo rounds run back to the start value, so from round 3 this goes on to the end of
        // round 4.
        if (loopType == LoopType::Yoyo && loop % 2 == 1)
            ++loop;
    }
    MoveTo(loop, std::max(duration, 0.0f));
    if (!_killed)
        Finish();
}

void Tween::Advance(float dt) {
    if (_killed || _paused)
        return;
    if (!(dt >= 0))
        dt = 0;  // time never runs backwards, nor as NaN
    if (!_started) {
        if (_delayElapsed < delay) {
            _delayElapsed += dt;
            if (_delayElapsed < delay)
                return;
            // The rest of the frame is played: a delay of 0.5 passed at 0.6 leaves a dt of 0.1.
            dt = _delayElapsed - delay;
        }
        if (!Begin())
            return;
    }
    float time = _loopTime + dt;
    int loop = _loop;
    // With duration 1, a time of 2.3 moves on two rounds and leaves 0.3. The last round keeps its
    // excess, which is clamped to duration below and so leads to Finish.
    while (duration > 0 && time >= duration && !IsLastRound(loop)) {
        time -= duration;
        ++loop;
    }
    MoveTo(loop, std::clamp(time, 0.0f, std::max(duration, 0.0f)));
    if (!_killed && IsLastRound(_loop) && _loopTime >= duration)
        Finish();
}

bool Tween::Begin() {
    if (_started)
        return !_killed;
    // Set before the callbacks, so an onStart that calls Complete does not start the tween twice.
    _started = true;
    Startup();
    Fire(onStart);
    return !_killed;
}

// Duration 2 and 3 loops put 5 s at round 2, 1 s in. Finish is not called, so the sequence can
// play the tween again or backwards.
void Tween::Seek(float elapsed) {
    if (duration <= 0) {
        MoveTo(0, 0);
        return;
    }
    const int last = std::max(loops, 1) - 1;
    if (elapsed >= FullDuration()) {
        MoveTo(last, duration);
        return;
    }
    const int loop = std::min(static_cast<int>(std::max(elapsed, 0.0f) / duration), last);
    MoveTo(loop, std::clamp(elapsed - static_cast<float>(loop) * duration, 0.0f, duration));
}

void Tween::Rewind() {
    if (!_started || _killed)
        return;
    _loop = 0;
    _loopTime = 0;
    DrawRound(0, 0);
    if (!_killed)
        Fire(onUpdate);
}

void Tween::DrawRound(int loop, float loopTime) {
    Draw(Evaluate(ease, RoundFraction(loop, loopTime)), loop);
}

float Tween::RoundFraction(int loop, float loopTime) const {
    float t = duration > 0 ? loopTime / duration : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        t = 1 - t;
    return t;
}

void Tween::Fire(const Callback& action) {
    if (!action)
        return;
    // A copy, so an action that replaces itself through its handle does not free its own code.
    Callback copy = action;
    copy();
}

void Tween::MoveTo(int loop, float loopTime) {
    // Every round passed is finished first, so a sequence fires what lies in it.
    while (_loop < loop) {
        DrawRound(_loop, duration);
        if (_killed)
            return;
        ++_loop;
        _loopTime = 0;
        BeginRound(_loop);
        if (_killed)
            return;
    }
    // Going back to an earlier round jumps straight there, without BeginRound.
    _loop = loop;
    _loopTime = loopTime;
    DrawRound(_loop, _loopTime);
    if (!_killed)
        Fire(onUpdate);
}

bool Tween::IsLastRound(int loop) const {
    return duration <= 0 || (loops >= 0 && loop >= std::max(loops, 1) - 1);
}

void Tween::Finish() {
    _ending = true;
    Fire(onComplete);
    Die(true);
}

void Tween::Die(bool withActions) {
    if (_killed)
        return;
    // Set first, so a kill action that calls Kill finds nothing left to do and onKill runs once.
    _killed = true;
    KillNested(withActions);
    if (withActions)
        Fire(onKill);
}

}  // namespace tuvelo
