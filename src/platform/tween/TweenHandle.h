#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tuvelo {

class Component;
class SequenceTween;

/// The controls every handle shares. A handle is a cheap value that does not keep its tween
/// alive: once the tween died, queries answer false or 0 and operations do nothing. Setters
/// return the handle, so options chain: `h.SetEase(Ease::OutBack).SetDelay(0.2f)`.
template <class Self>
class BasicTweenHandle {
public:
    using Callback = std::function<void()>;

    /// Whether the handle was ever given a tween (alive or not).
    bool Exists() const { return _exists; }
    bool IsActive() const;
    /// Active and not paused; also true while the tween waits out its delay.
    bool IsPlaying() const;
    /// Seconds played, rounds included, delay excluded; 0 once dead.
    float Elapsed() const;
    /// Seconds of one round.
    float Duration() const;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    /// `count` rounds; -1 (or any negative) loops without end.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    /// With `unscaled`, the tween steps by unscaled time and runs while timeScale is 0.
    Self& SetUpdate(bool unscaled);
    Self& SetRelative(bool relative = true);
    /// The component that made the tween; its destruction kills the tween silently. Taking
    /// the `Component` base keeps the key the scene uses, whatever else the class derives from.
    Self& SetOwner(const Component* component) {
        return SetOwner(static_cast<const void*>(component));
    }
    /// Any other owner key, for KillAllOf(key).
    Self& SetOwner(const void* key);
    /// The object the tween animates; its destruction kills the tween silently.
    Self& SetLink(const void* key);

    /// Once, when the tween starts after its delay.
    Self& OnStart(Callback action);
    /// After every step that moved the value.
    Self& OnUpdate(Callback action);
    /// Only when the tween ends normally, just before its kill action.
    Self& OnComplete(Callback action);
    /// Whenever the tween dies: killed, or ended normally.
    Self& OnKill(Callback action);

    void Pause();
    void Play();
    void Kill(bool complete = false);
    void Complete();

protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween)
        : _tween(std::move(tween)), _exists(true) {}

    /// The tween while it lives; null once it died.
    std::shared_ptr<Tween> Live() const;

    std::weak_ptr<Tween> _tween;
    bool _exists = false;

private:
    Self& This() { return static_cast<Self&>(*this); }
};

/// A handle to a tween or a sequence; what components keep in their `_tween` fields.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}

private:
    friend class SequenceHandle;
    /// The tween itself, which a sequence takes in.
    std::shared_ptr<Tween> Node() const { return Live(); }
};

/// A handle to a sequence: the shared controls plus building its timeline. Building works
/// only before the sequence's first step; tweens added are driven by the sequence alone.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<SequenceTween>& sequence);

    operator TweenHandle() const { return _exists ? TweenHandle(_tween) : TweenHandle(); }

    /// At the end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    /// At the start of the tween added last, so both play together.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atTime, const TweenHandle& tween);
    SequenceHandle& AppendCallback(Callback action);
    SequenceHandle& InsertCallback(float atTime, Callback action);
    SequenceHandle& AppendInterval(float seconds);
    /// Pushes everything added so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
};

extern template class BasicTweenHandle<TweenHandle>;
extern template class BasicTweenHandle<SequenceHandle>;

}  // namespace tuvelo
