#pragma once

#include "app/desktop/DesktopApp.h"

namespace tuvelo {

/// Plays the scene in a window (`RunDesktop`) from the window module, loaded now. When the
/// module or the libraries it needs cannot be loaded, says why and how to play headless, and
/// answers 1.
int RunWindow(Scene& scene, const DesktopOptions& options);

}  // namespace tuvelo
