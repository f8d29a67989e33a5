#pragma once

#include <filesystem>
#include <vector>

#include "platform/Scene.h"

namespace tuvelo {

/// Pictures of the screen, asked for during a frame and taken by the front end after that
/// frame is drawn. Without a window there is nothing to capture and no such system.
class ScreenCapture : public SceneSystem {
public:
    struct Request {
        std::filesystem::path file;  // relative paths are below `folder`
        int superSize = 1;           // times the screen's resolution
    };

    /// Where relative paths are saved (the data folder).
    std::filesystem::path folder;

    void Capture(std::filesystem::path file, int superSize) {
        if (file.is_relative())
            file = folder / file;
        _pending.push_back({std::move(file), superSize});
    }
    /// The front end takes the requests of the frame it just drew.
    std::vector<Request> TakePending() { return std::exchange(_pending, {}); }

private:
    std::vector<Request> _pending;
};

}  // namespace tuvelo
