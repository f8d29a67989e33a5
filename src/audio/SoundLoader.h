#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Sound.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

class AudioService;

/// Reads the sound records and loads each clip through `audio` from `soundsFolder` (clips are
/// file names inside that folder). Any broken record or clip refuses the whole file. Nothing is
/// logged here.
Result<std::vector<Sound>> ReadSounds(const ContentFile& file, AudioService& audio,
                                      const std::filesystem::path& soundsFolder);

/// Loads `content/sounds.json` with its clips from `content/sounds/`; none, with one error line,
/// when it is broken.
std::optional<std::vector<Sound>> LoadSounds(
    AudioService& audio, const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
