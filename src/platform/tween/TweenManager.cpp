/*
 * Owns the tweens in two lists and advances them. New tweens and sequences enter _pending through
 * Adopt, and Step moves them to _tweens before it starts advancing, so creating one from an action
 * does not grow the list being walked. The factory methods build a tween, then Add fixes its
 * duration and returns a weak handle. While _stepping is set, kills leave their dead entries in
 * _tweens, and Step compacts the list once its walk is over.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/tween/PathTween.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/ShakeTween.h"

namespace tuvelo {

TweenManager::~TweenManager() {
    Clear();
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    _stepping = true;
    for (auto& tween : _pending)
        _tweens.push_back(std::move(tween));
    _pending.clear();
    // By index over the tweens there were at the start: actions may add or kill tweens.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = _tweens[i];
        // A sequence drives its nested tweens, so advancing one here as well would step it twice.
        // Such a tween can still be listed because it was adopted before it was added to the
        // sequence.
        if (tween->Parent() != nullptr)
            continue;
        tween->Advance(tween->unscaled ? unscaledDelta : scaledDelta);
    }
    Compact(_tweens);
    _stepping = false;
}

void TweenManager::KillAllOf(const void* key) {
    if (key == nullptr)
        return;
    for (auto* list : {&_tweens, &_pending}) {
        for (const auto& tween : *list) {
            if (tween->Parent() == nullptr && tween->Involves(key))
                tween->KillSilently();
        }
    }
    // Step indexes _tweens up to a count taken at its start, so erasing in mid-step would shift
    // entries and leave indexes past the end. Tweens killed then wait for a later Compact.
    if (!_stepping) {
        Compact(_tweens);
        Compact(_pending);
    }
}

void TweenManager::Clear() {
    for (auto* list : {&_tweens, &_pending}) {
        for (const auto& tween : *list) {
            if (tween->Parent() == nullptr)
                tween->KillSilently();
        }
    }
    _pending.clear();
    // The advancing loop does not read _pending, which can be emptied at once, but _tweens must
    // keep its size until that loop ends.
    if (!_stepping)
        _tweens.clear();
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&_tweens, &_pending}) {
        for (const auto& tween : *list) {
            if (tween->IsActive() && tween->Parent() == nullptr)
                ++count;
        }
    }
    return count;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Negatives are raised to 0 before the cast, which would turn a negative sum into a huge size:
    // 200 and -5 reserve 200.
    _tweens.reserve(static_cast<size_t>(std::max(tweens, 0) + std::max(sequences, 0)));
}

TweenHandle TweenManager::Rotate(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                 Vector3 euler, float duration, RotateMode mode) {
    // The shortest way is a single quaternion tween. The other mode tweens a Vector3 of angles, so
    // a relative target adds to the angles and incremental loops apply.
    if (mode == RotateMode::Shortest) {
        return To<Quaternion>(std::move(getter), std::move(setter), Quaternion::Euler(euler),
                              duration);
    }
    // Angle by angle: 0 to 720 about y turns twice.
    return To<Vector3>([getter] { return getter ? getter().EulerAngles() : Vector3::Zero(); },
                       [setter](Vector3 e) {
                           // The wrapping lambda is never empty, so the tween's own test for a
                           // missing setter cannot catch this one, and calling an empty
                           // std::function throws.
                           if (setter)
                               setter(Quaternion::Euler(e));
                       },
                       euler, duration);
}

TweenHandle TweenManager::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch,
                                float duration, int vibrato, float elasticity) {
    auto offsets = OffsetTween::PunchOffsets(punch, duration, vibrato, elasticity);
    return Add(NewTween<OffsetTween>(std::move(getter), std::move(setter), std::move(offsets)),
               duration);
}

TweenHandle TweenManager::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                                Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto offsets = OffsetTween::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
    return Add(NewTween<OffsetTween>(std::move(getter), std::move(setter), std::move(offsets)),
               duration);
}

TweenHandle TweenManager::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                                float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(std::move(getter), std::move(setter), duration,
                 Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

TweenHandle TweenManager::Path(Getter<Vector3> getter, Setter<Vector3> setter,
                               std::vector<Vector3> points, float duration, int resolution) {
    return Add(
        NewTween<PathTween>(std::move(getter), std::move(setter), std::move(points), resolution),
        duration);
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = NewTween<SequenceTween>();
    // Adopted without Add, so no duration is set here; passing a copy keeps the local pointer for
    // the handle.
    Adopt(sequence);
    return SequenceHandle(sequence);
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween, float duration) {
    tween->duration = std::max(duration, 0.0f);
    // Made before the move below empties the pointer it refers to.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    Adopt(std::move(tween));
    return handle;
}

void TweenManager::Adopt(std::shared_ptr<Tween> tween) {
    _pending.push_back(std::move(tween));
}

void TweenManager::Compact(std::vector<std::shared_ptr<Tween>>& list) {
    // Nested tweens live on in their sequence; dead ones go, and their handles expire.
    std::erase_if(list, [](const auto& t) { return !t->IsActive() || t->Parent() != nullptr; });
}

}  // namespace tuvelo
