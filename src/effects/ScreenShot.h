#pragma once

#include "platform/Component.h"
#include "platform/input/Key.h"

namespace tuvelo {

/// A development aid: numbered pictures of the screen at five times its resolution, saved as
/// "ScreenShot/<n>.png" below the data folder. Numbering starts at 0 on every launch.
class ScreenShot {
public:
    static int counter;

    /// Saves the screen now (after this frame is drawn).
    static void Take();
    /// Call every frame: takes a picture in the frame in which `code` is released.
    static void ManageScreenShots(Key code);
    static void ManageScreenShots() { ManageScreenShots(Key::S); }
};

/// Runs the screenshot key check every frame (the desktop scene carries one).
class ScreenShotKey : public Component {
protected:
    void Update() override { ScreenShot::ManageScreenShots(); }
};

}  // namespace tuvelo
