#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class RectTransform;

/// A cover on the main menu: slides in from `place0` to `place1` when the menu opens, and on to
/// `place2` when the player starts a level. The places are widgets beside the cover (same
/// parent), read as their positions.
class CoverAnimation : public Component {
public:
    RectTransform* place0 = nullptr;
    RectTransform* place1 = nullptr;
    RectTransform* place2 = nullptr;
    /// Seconds of each slide.
    float duration = 0.6f;

    void HandleStartBegin();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SlideTo(const RectTransform* place, Ease ease);

    TweenHandle _tween;
    Subscriptions _subs;
};

}  // namespace tuvelo
