#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneAction.h"

namespace tuvelo {

class RectTransform;

/// Pops a panel's elements in one after another each time the panel is activated: all start
/// at scale 0, each grows to 1 with a bounce over `duration`, `delay` seconds apart.
class UIAnimation : public Component {
public:
    SceneAction<> OnAnimationFinish;
    /// Seconds between the starts of two elements.
    float delay = 0.1f;
    /// Seconds of one element's growth.
    float duration = 0.6f;
    std::vector<RectTransform*> animateds;

protected:
    void OnEnable() override;

private:
    Routine Animate();
};

}  // namespace tuvelo
