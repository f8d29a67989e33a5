#pragma once

#include <filesystem>
#include <optional>

#include "effects/followers/Follower.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The camera rig's poses per state from `camera-poses.json`; none when the file is broken
/// (logged with the file and the key path). Targets are left for the scene assembly.
std::optional<FollowerSettings> LoadCameraPoses(
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
