#pragma once

#include "app/desktop/DesktopApp.h"
#include "platform/modules/Module.h"

namespace tuvelo {

/// The window front end (SDL2, SDL2_image, SDL2_ttf), built as the module tuvelo-window.so
/// together with the sound device.
struct WindowModule {
    static constexpr const char* kFile = "tuvelo-window.so";
    static constexpr const char* kEntry = "tuvelo_window_module";

    ModuleStamp stamp{ModuleStamp::kAbi, sizeof(WindowModule)};
    /// As `RunDesktop`.
    int (*runDesktop)(Scene& scene, const DesktopOptions& options);
};

}  // namespace tuvelo
