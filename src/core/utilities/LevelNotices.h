#pragma once

#include <string>

#include "platform/Event.h"

namespace tuvelo {

/// The level store's notices that a level was built. The store of the level designer (in the
/// levels folder) raises them; components below it, such as the sprite loader, listen here. The
/// word match's own field builder raises neither.
struct LevelNotices {
    /// Raised with the number of the level just built.
    static Event<int> OnLevelLoaded;
    /// Raised with the ID of a special level just built.
    static Event<const std::string&> OnSpecialLevelLoaded;
};

}  // namespace tuvelo
