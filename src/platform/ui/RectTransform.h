#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiGeometry.h"

namespace tuvelo {

class Camera;
class Canvas;

/// The rectangle of a widget, laid out against its parent's rectangle (or its canvas) for any
/// screen size. Anchors are fractions of the parent; the pivot is the fraction of this rectangle
/// that sits at the anchored position. The object's local scale (x, y) and its turn about z act
/// around the pivot and carry over to the children. Units are canvas units (see `Canvas`).
/// The object's transform position is not used for widgets: place them with the rect.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition{};
    /// The size beyond the anchors' span (the full size when both anchors are equal).
    Vector2 sizeDelta{100, 100};

    /// The canvas this widget belongs to: the nearest one on it or above it; none outside one.
    Canvas* GetCanvas() const;
    /// The nearest widget above, or none at the top of a canvas.
    RectTransform* ParentRect() const;

    /// This widget's rectangle in its parent's space, before its own scale and turn.
    UiRect Rect() const;
    /// Maps this widget's inner space (where its `Rect` and its children lie) to canvas units.
    Affine2D InnerToCanvas() const;
    /// The four corners in canvas units, scales and turns of this widget and its parents
    /// included; bottom-left, top-left, top-right, bottom-right.
    UiQuad CanvasCorners() const;
    /// The same in screen pixels (origin bottom-left, y up).
    UiQuad ScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Where the pivot is on the screen, in pixels.
    Vector2 ScreenPosition() const;
    /// Where the middle of the rectangle is on the screen, in pixels (what a flight aims at,
    /// whatever the pivot).
    Vector2 ScreenCenter() const;
    /// Moves the widget so that its pivot lands on `screenPoint` (changes `anchoredPosition`).
    void SetScreenPosition(Vector2 screenPoint);
    /// Puts the pivot where `world` appears through `camera` (a screen-space hand or marker).
    void PlaceAtWorld(const Camera& camera, Vector3 world);

    /// Full stretch over the parent: anchors 0..1, no size delta.
    void Stretch();

    /// The rectangle laid out in `parent` (what `Rect` does with the parent's rectangle).
    UiRect RectIn(const UiRect& parent) const;
    /// This widget's own scale and turn about the pivot of `rect`, in its parent's space.
    Affine2D LocalMatrixFor(const UiRect& rect) const;

private:
    Affine2D LocalMatrix() const;
    /// The parent's rectangle this one is laid out in, and the map of that space to the canvas.
    UiRect ParentSpaceRect() const;
    Affine2D ParentToCanvas() const;
};

}  // namespace tuvelo
