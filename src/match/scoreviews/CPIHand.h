#pragma once

#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Graphic;

/// A pointer hand that follows the mouse, for recording promotional videos: tilted while the
/// primary button is held, faded in by the A key and out by the H key.
class CPIHand : public Component {
public:
    /// The hand: a picture or a glyph.
    Graphic* hand = nullptr;

    static constexpr float kFadeSeconds = 0.3f;

protected:
    void Update() override;

private:
    void Fade(float alpha);

    TweenHandle visibilityTween;
};

}  // namespace tuvelo
