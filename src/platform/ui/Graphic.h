#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tuvelo {

class RectTransform;

/// Base of the widgets that draw: a colour with alpha, and whether taps stop at it. It draws
/// while it is active and enabled, inside the rectangle of the `RectTransform` on its object.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Taps on it are taken by the user interface (and the button above it, if any).
    bool raycastTarget = true;

    RectTransform* Rect() const;
    /// `color` with the opacity of every canvas group above it and the tint of the button that
    /// targets it: what the screen shows.
    Color DrawColor() const;
};

}  // namespace tuvelo
