#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/input/Touch.h"

namespace tuvelo {

class Button;
class Input;

/// Turns the frame's fingers (and the mouse, when it is not already a finger) into button
/// presses and clicks, right after the input stage, before any update. It runs on real
/// time, so buttons work while the time scale is 0. Canvases add it to their scene once the
/// scene has an `Input`, always after it, and install the widgets' hit test there.
class UiEvents final : public SceneSystem {
public:
    /// Adds the system when the scene has an input and none yet; none without an input.
    static UiEvents* Ensure(Scene& scene);

    void BeginFrame(Scene& scene) override;
    void OnComponentDestroyed(Component& component) override;

private:
    /// The mouse's pointer id when the mouse is not a finger (fingers are 0 and up).
    static constexpr int kMousePointer = -1;

    struct Click {
        Button* button = nullptr;
        bool refused = false;
    };
    struct Press {
        int pointer = 0;
        Button* button = nullptr;
        Vector2 position;
        /// Went down while the button's own switch was off: its lift is a refused tap.
        bool refused = false;
    };

    void InstallHitTest(Scene& scene, Input& input);
    void Handle(const Scene& scene, int pointer, TouchPhase phase, Vector2 position,
                std::vector<Click>& clicks);
    void ShowPressed(const Scene& scene);

    std::vector<Press> _presses;
    std::vector<Button*> _shown;  // buttons whose pressed count was set last frame
    const Input* _hitTestOn = nullptr;
};

}  // namespace tuvelo
