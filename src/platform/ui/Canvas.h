#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/ui/UiGeometry.h"

namespace tuvelo {

/// The root of a screen-space widget tree. The layout is made for `referenceResolution` and
/// scaled to the screen so that the reference fits whole: on a screen of another shape the
/// canvas grows on its longer side, and anchored widgets follow. The screen size is the
/// scene's `Input` (540x960 without one). Canvases draw by `sortingOrder`, then scene order.
class Canvas : public Component {
public:
    Vector2 referenceResolution{540, 960};
    /// Canvases of a higher order draw over (and take taps before) lower ones.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The screen in pixels.
    Vector2 ScreenSize() const;
    /// The canvas in canvas units: the screen divided by the scale factor.
    Vector2 Size() const;
    UiRect Rect() const { return {{0, 0}, Size()}; }

    /// Every canvas of the scene that woke and lives, in creation order (active or not).
    static const std::vector<Canvas*>& All(const Scene& scene);

protected:
    /// Install the widgets' hit test and pointer handling once the scene has an input.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

/// The list behind `Canvas::ActiveCanvases`, kept by the canvases themselves so that drawing
/// and hit tests need not search the whole scene.
class UiCanvases final : public SceneSystem {
public:
    std::vector<Canvas*> canvases;
};

}  // namespace tuvelo
