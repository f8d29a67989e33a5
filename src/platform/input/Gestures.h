#pragma once

#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

/// A finger as the gesture events report it.
struct GestureFinger {
    int fingerId = -1;
    /// Pixels, origin bottom-left, y up.
    Vector2 screenPosition;
    /// The finger went down over a user-interface element (see `Input::SetUiHitTest`).
    bool isOverUi = false;
};

/// Gesture events raised by the input stage of the frame, before any update runs.
class Gestures {
public:
    /// A finger touched the screen this frame; once per finger, in the order they went down.
    static Event<const GestureFinger&> OnFingerDown;
};

}  // namespace tuvelo
