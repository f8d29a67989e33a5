#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tuvelo {

class Scene;

/// What the window front end is asked to do.
struct DesktopOptions {
    int width = 540;
    int height = 960;
    /// Save one picture of the screen at this many seconds of real time and quit.
    std::optional<float> screenshotAfter;
    std::filesystem::path screenshotFile;
    /// Where the screenshot key saves its numbered pictures ("ScreenShot/<n>.png" below it).
    std::filesystem::path dataFolder;
    /// Asked after every frame: an exit status ends the run with it (a script that ended).
    std::function<std::optional<int>()> exitCode;
    /// The window title, asked once per second ("Tuvelo — level 3").
    std::function<std::string()> title;
};

/// Opens the window and plays the scene in it until the window is closed: the mouse (or a
/// touch screen) acts as a finger, keys reach the input, the frame is drawn after each step.
/// Answers the process exit code; without a display it explains how to run headless.
int RunDesktop(Scene& scene, const DesktopOptions& options);

}  // namespace tuvelo
