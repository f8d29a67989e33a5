/*
 * Tweens one value of type T between two ends. Startup settles the start and end values, and Draw
 * then blends them by the eased fraction and hands the result to the setter, so Startup has to run
 * before Draw. The arithmetic comes from the tween_values overloads. A new value kind needs its
 * own set, declared above the class, because the qualified calls in the template find just the
 * overloads declared by then.
 */
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace tuvelo {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

/// Arithmetic of the value kinds a tween can drive.
namespace tween_values {
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int Lerp(int a, int b, float t) {
    // Rounds to the nearest integer, halves away from zero, where a plain cast would cut towards
    // zero: from 0 to 5 at 0.5 gives 2.5, stored as 3.
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}

inline float Add(float a, float b) {
    return a + b;
}
inline int Add(int a, int b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
/// A relative rotation turns further from the start.
inline Quaternion Add(Quaternion a, Quaternion b) {
    return (a * b).Normalized();
}

inline float Times(float a, int n) {
    return a * static_cast<float>(n);
}
inline int Times(int a, int n) {
    return a * n;
}
inline Vector3 Times(Vector3 a, int n) {
    return a * static_cast<float>(n);
}
inline Color Times(Color a, int n) {
    const float k = static_cast<float>(n);
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

inline float Minus(float a, float b) {
    return a - b;
}
inline int Minus(int a, int b) {
    return a - b;
}
inline Vector3 Minus(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
}  // namespace tween_values

/// Drives one value from its start (read when the tween starts, or given) to a target.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(Getter<T> getter, Setter<T> setter, T target)
        : _getter(std::move(getter)), _setter(std::move(setter)), _target(target) {}
    ValueTween(Setter<T> setter, T from, T target)
        : _setter(std::move(setter)), _from(from), _target(target), _hasFrom(true) {}

protected:
    void Startup() override {
        if (!_hasFrom && _getter)
            _from = _getter();
        // The relative flag is read here, so changing it after Startup has no effect on the end
        // value. From 3 with target 5, a relative tween ends at 8, otherwise at 5.
        _to = relative ? tween_values::Add(_from, _target) : _target;
    }

    void Draw(float eased, int loop) override {
        T value = tween_values::Lerp(_from, _to, eased);
        // The test must be made at compile time: Quaternion has no Times or Minus overload, so
        // this branch would not compile for it.
        if constexpr (!std::is_same_v<T, Quaternion>) {
            // Rotations have no cheap "times n"; they loop as restarts.
            if (loopType == LoopType::Incremental && loop > 0) {
                // Shifts the round by the distance already covered: from 0 to 10 at 0.25 in loop 2
                // gives 2.5 + 20 = 22.5.
                value = tween_values::Add(
                    value, tween_values::Times(tween_values::Minus(_to, _from), loop));
            }
        }
        if (_setter)
            _setter(value);
    }

private:
    Getter<T> _getter;
    Setter<T> _setter;
    T _from{};
    T _target{};
    T _to{};
    bool _hasFrom = false;
};

}  // namespace tuvelo
