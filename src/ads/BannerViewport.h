#pragma once

#include "platform/Component.h"

namespace tuvelo {

class Camera;
class RectTransform;

/// Keeps a camera's view above the banner while one is shown, as the screens give up the
/// banner's strip: the view fills the screen above the strip's top (whatever the camera's
/// pose), so the box and the holder keep their place beside the shortened interface.
class BannerViewport : public Component {
public:
    /// Set by the scene assembly; neither is owned.
    Camera* camera = nullptr;
    /// The banner's rectangle, anchored on the bottom edge.
    const RectTransform* strip = nullptr;

protected:
    /// After the frame's updates, before the picture is drawn.
    void LateUpdate() override;
};

}  // namespace tuvelo
