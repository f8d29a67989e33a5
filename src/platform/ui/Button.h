#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneAction.h"

namespace tuvelo {

class Graphic;

/// A widget that runs `onClick` when a finger (or the mouse) that went down on it is lifted
/// over it again; sliding off and lifting elsewhere clicks nothing. While held over it, its
/// graphic shows `pressedColor`; while not interactable, `disabledColor`. Taps work whatever
/// the time scale, since the user interface runs on real time.
class Button : public Component {
public:
    bool interactable = true;
    /// Tints multiplied onto the target graphic's own colour.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic that shows the tint; the first graphic on the button's object when unset.
    Graphic* targetGraphic = nullptr;

    /// Bound by the scene assembly; listeners may be added and removed at any time.
    SceneAction<> onClick;
    /// A tap while its own switch is off (a canvas group that locks it still swallows the
    /// tap), so a screen can say why nothing happened.
    SceneAction<> onDisabledClick;

    /// Its own switch and every canvas group above it allow it.
    bool IsInteractable() const;
    /// A finger that went down on it is over it now.
    bool IsPressed() const { return _pressedBy > 0; }
    Graphic* TargetGraphic() const;
    /// The tint of its current state.
    Color TintColor() const;

private:
    friend class UiEvents;
    int _pressedBy = 0;  // fingers down on it and over it this frame
};

}  // namespace tuvelo
