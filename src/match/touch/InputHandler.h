#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/input/Gestures.h"

namespace tuvelo {

/// Clicks for every tap outside of play, and relays the gesture finger-down event split by
/// whether the finger came down over the user interface.
class InputHandler : public Component {
public:
    static Event<const GestureFinger&> OnClickOrTouch;
    static Event<const GestureFinger&> OnClickOrTouchOverGUI;

    void HandleFingerTap(const GestureFinger& finger);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
