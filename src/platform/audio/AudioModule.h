#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/modules/Module.h"

namespace tuvelo {

/// The sound device (SDL2_mixer), built into the window's module tuvelo-window.so.
struct AudioModule {
    static constexpr const char* kFile = "tuvelo-window.so";
    static constexpr const char* kEntry = "tuvelo_audio_module";

    ModuleStamp stamp{ModuleStamp::kAbi, sizeof(AudioModule)};
    /// As `OpenSdlAudioService`.
    std::unique_ptr<AudioService> (*open)(std::string& why, bool acceptFileDriver);
};

}  // namespace tuvelo
