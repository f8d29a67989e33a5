#include "app/Window.h"

#include <cstdio>

#include "app/desktop/WindowModule.h"

// Defined only where the module's code is linked into the program itself (the tests).
extern "C" const void* tuvelo_window_module() __attribute__((weak));

namespace tuvelo {

int RunWindow(Scene& scene, const DesktopOptions& options) {
    const Result<const WindowModule*> module =
        LoadModule<WindowModule>(WindowModule::kFile, WindowModule::kEntry, &tuvelo_window_module);
    if (!module) {
        std::fprintf(stderr,
                     "tuvelo: the window cannot open: %s; run with --headless to play "
                     "without one\n",
                     module.Error().c_str());
        return 1;
    }
    return (*module)->runDesktop(scene, options);
}

}  // namespace tuvelo
