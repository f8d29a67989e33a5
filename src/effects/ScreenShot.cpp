/*
 * Saves the active scene's screen as a numbered picture when a key is released. Scene, input and
 * capture system are looked up per call, and without them no picture is taken and the number isn't
 * used up.
 */
#include "effects/ScreenShot.h"

#include <string>

#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"

namespace tuvelo {

int ScreenShot::counter = 0;
static StaticReset gReset{[] { ScreenShot::counter = 0; }};

void ScreenShot::Take() {
    Scene* scene = Scene::Active();
    ScreenCapture* capture = scene ? scene->GetSystem<ScreenCapture>() : nullptr;
    if (!capture) {
        Log::Warning("no screen to capture without a window");
        return;
    }
    capture->Capture("ScreenShot/" + std::to_string(counter) + ".png", 5);
    ++counter;
    Log::Info("Screen Captured!");
}

void ScreenShot::ManageScreenShots(Key code) {
    Scene* scene = Scene::Active();
    Input* input = scene ? scene->GetSystem<Input>() : nullptr;
    if (input && input->GetKeyUp(code))
        Take();
}

}  // namespace tuvelo
