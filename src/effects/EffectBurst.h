#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// One pooled effect object: each time it is activated, its child pieces fly out from its
/// centre in random directions while they shrink away, and then it deactivates itself, ready
/// for its effect to play it again.
class EffectBurst : public Component {
public:
    /// Seconds from activation to the end.
    float lifetime = 0.4f;
    /// How far the pieces fly, in world units.
    float spread = 0.5f;
    /// Uniform scale of each piece at the start.
    float pieceSize = 0.1f;

    bool IsPlaying() const { return _tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SequenceHandle _tween;
};

}  // namespace tuvelo
