#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// Shakes the main camera at every step of the reward ladder of a big word. It belongs on the
/// main camera's object, which it puts back where it stood when the shaking began.
class BoardCamera : public Component {
public:
    /// Seconds, world units and jolts per second of one shake.
    float duration = 0.5f;
    float strength = 0.2f;
    int vibrato = 10;

    static constexpr float kRandomness = 90.0f;

    bool IsShaking() const { return _tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleAddScoreEffect(int level);

    TweenHandle _tween;
    Vector3 _home;
    Subscriptions _subs;
};

}  // namespace tuvelo
