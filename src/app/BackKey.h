#pragma once

#include "platform/Component.h"

namespace tuvelo {

/// Escape is the back control of the screen shown, as on a desktop: in play it pauses, on
/// the pause screen it continues, on the settings and message screens it closes them. It
/// presses the screen's own button, so it does exactly what a tap on that button does.
class BackKey : public Component {
protected:
    void Update() override;
};

}  // namespace tuvelo
