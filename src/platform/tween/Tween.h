#pragma once

#include <functional>

#include "platform/tween/Ease.h"

namespace tuvelo {

/// How a looping tween begins its next round: from the start again, back the way it came, or
/// from where the last round ended (each round adds the change once more). Sequences and
/// rotations replay an incremental loop as a restart.
enum class LoopType { Restart, Yoyo, Incremental };

class SequenceTween;

/// One animation that a TweenManager steps. Game code holds a TweenHandle; this node is the
/// state behind it. Options may change any time; a tween added to a sequence should have its
/// options set first, since the sequence places it by its length when it is added.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    float duration = 0;  ///< Seconds of one round.
    float delay = 0;     ///< Seconds before the start; a sequence adds it to the tween's place.
    int loops = 1;       ///< Rounds to play; -1 plays without end.
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool unscaled = false;        ///< Steps by unscaled time, so it runs while timeScale is 0.
    bool relative = false;        ///< The target is an offset from the start value.
    const void* owner = nullptr;  ///< Killed silently by TweenManager::KillAllOf(owner).
    const void* link = nullptr;   ///< The same, for the object the tween animates.
    Callback onStart, onUpdate, onComplete, onKill;

    bool IsActive() const { return !_killed; }
    /// Active and not paused (also while waiting out its delay); a nested tween answers for
    /// its sequence.
    bool IsPlaying() const;
    bool IsStarted() const { return _started; }
    /// Seconds played, rounds included, delay excluded.
    float Elapsed() const { return static_cast<float>(_loop) * duration + _loopTime; }
    /// Seconds of all rounds without the delay; infinite for endless loops.
    float FullDuration() const;
    SequenceTween* Parent() const { return _parent; }

    void Pause();
    void Play();
    /// Stops where it is and runs the kill action; with `complete`, completes instead.
    void Kill(bool complete = false);
    /// Jumps to the end (an endless loop to the end value of its round) and ends normally:
    /// update, completion, then kill actions.
    void Complete();
    /// Kills without running any action (the owner or target is gone).
    void KillSilently() { Die(false); }

    /// One frame of a top-level tween: waits out the delay, starts, moves, ends.
    void Advance(float dt);
    /// Starts once: captures the start values and runs the start action. False when dead.
    bool Begin();
    /// Moves a nested tween to `elapsed` seconds of its rounds; the sequence fires its ends.
    void Seek(float elapsed);
    /// Back to the start of the first round, as a restarting sequence needs.
    virtual void Rewind();
    /// Whether the tween (or one nested in it) was made by or for `key`.
    virtual bool Involves(const void* key) const { return owner == key || link == key; }

protected:
    /// Captures start values when the tween starts (after its delay).
    virtual void Startup() {}
    /// Shows round `loop` at `loopTime` seconds into it.
    virtual void DrawRound(int loop, float loopTime);
    /// Shows the eased progress `eased` of round `loop`.
    virtual void Draw(float /*eased*/, int /*loop*/) {}
    /// Called when round `loop` (from the second on) begins.
    virtual void BeginRound(int /*loop*/) {}
    /// Marks nested tweens dead too; `withActions` runs their kill actions.
    virtual void KillNested(bool /*withActions*/) {}

    /// Progress of round `loop` at `loopTime` before easing, mirrored on yoyo's way back.
    float RoundFraction(int loop, float loopTime) const;
    bool IsKilled() const { return _killed; }
    static void Fire(const Callback& action);

private:
    friend class SequenceTween;

    void MoveTo(int loop, float loopTime);
    bool IsLastRound(int loop) const;
    void Finish();
    void Die(bool withActions);

    float _delayElapsed = 0;
    int _loop = 0;
    float _loopTime = 0;
    bool _started = false;
    bool _paused = false;
    bool _killed = false;
    bool _ending = false;  ///< Inside its own completion.
    SequenceTween* _parent = nullptr;
};

}  // namespace tuvelo
