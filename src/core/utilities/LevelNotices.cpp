/*
 * Defines the two static level events and registers a reset that clears their listeners.
 */
#include "core/utilities/LevelNotices.h"

#include "platform/Statics.h"

namespace tuvelo {

Event<int> LevelNotices::OnLevelLoaded;
Event<const std::string&> LevelNotices::OnSpecialLevelLoaded;

static StaticReset gReset{[] {
    LevelNotices::OnLevelLoaded.Clear();
    LevelNotices::OnSpecialLevelLoaded.Clear();
}};

}  // namespace tuvelo
