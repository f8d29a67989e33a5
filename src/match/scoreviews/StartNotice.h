#pragma once

#include "platform/Event.h"

namespace tuvelo {

/// Raised once when the player taps to start a level from the main menu. It lives here, below
/// the screens, so the match's views can listen without reaching up to the main menu, which
/// raises it (and names it `MainMenu::StartBegin`).
class StartNotice {
public:
    static Event<> StartBegin;
};

}  // namespace tuvelo
