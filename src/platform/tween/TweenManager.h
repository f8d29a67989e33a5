#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/ValueTween.h"

namespace tuvelo {

/// A tween on the heap apart from its shared count. Handles hold weak references, and
/// `make_shared` would keep a dead tween's whole storage for as long as any handle to it is
/// kept (a tower block keeps its handles across matches); this way they keep only the count.
template <class T, class... Args>
std::shared_ptr<T> NewTween(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
}

/// How a rotation towards Euler angles turns: the shortest way to that orientation, or
/// angle by angle from the current Euler angles, so it may turn beyond 360 degrees.
enum class RotateMode { Shortest, Beyond360 };

/// Owns every tween and sequence and steps them all at one place in the frame. A tween made
/// during a step takes its first step on the next one. Nothing here reads a clock.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween once: scaled ones by `scaledDelta`, unscaled ones by
    /// `unscaledDelta` (seconds).
    void Step(float scaledDelta, float unscaledDelta);
    /// Kills silently every tween whose owner or link is `key`, and every sequence holding one.
    void KillAllOf(const void* key);
    /// Kills every tween silently.
    void Clear();
    /// Live top-level tweens and sequences (nested ones count with their sequence).
    int ActiveCount() const;
    /// Reserves room for that many tweens; a tuning hint, never a limit.
    void SetCapacity(int tweens, int sequences);

    /// From the value `getter` reads when the tween starts to `target`. The value kind is
    /// always named (`To<float>(...)`), so a literal such as `1` cannot make it an int tween.
    template <class T>
    TweenHandle To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                   std::type_identity_t<T> target, float duration) {
        return Add(NewTween<ValueTween<T>>(std::move(getter), std::move(setter), target), duration);
    }
    /// From `from` to `target`, each step handing the value to `setter`.
    template <class T>
    TweenHandle FromTo(std::type_identity_t<Setter<T>> setter, std::type_identity_t<T> from,
                       std::type_identity_t<T> target, float duration) {
        return Add(NewTween<ValueTween<T>>(std::move(setter), from, target), duration);
    }
    /// Turns a rotation towards the orientation of the Euler angles `euler` (degrees).
    TweenHandle Rotate(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 euler,
                       float duration, RotateMode mode = RotateMode::Shortest);
    /// A punch of the value towards `punch` and back to its start.
    TweenHandle Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                      int vibrato = 10, float elasticity = 1);
    /// A shake of the value around its start, ending exactly there.
    TweenHandle Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                      Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
    TweenHandle Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                      float strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    /// Along a Catmull-Rom curve from the value at the start through `points`.
    TweenHandle Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> points,
                     float duration, int resolution = 10);
    /// An empty sequence to build.
    SequenceHandle Sequence();

private:
    TweenHandle Add(std::shared_ptr<Tween> tween, float duration);
    void Adopt(std::shared_ptr<Tween> tween);
    void Compact(std::vector<std::shared_ptr<Tween>>& list);

    std::vector<std::shared_ptr<Tween>> _tweens;
    /// Made since the last step began; they join at the start of the next.
    std::vector<std::shared_ptr<Tween>> _pending;
    bool _stepping = false;
};

}  // namespace tuvelo
