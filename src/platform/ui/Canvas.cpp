/*
 * Derives a canvas's scale and size from the scene's screen and keeps the scene's list of
 * canvases. The first canvas to wake adds that list as a scene system; each one enters itself on
 * waking and leaves on destruction, so the raw pointers do not dangle.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace tuvelo {

Vector2 Canvas::ScreenSize() const {
    const Input* input = GetScene().GetSystem<Input>();
    if (!input) {
        return {static_cast<float>(Input::kDefaultScreenWidth),
                static_cast<float>(Input::kDefaultScreenHeight)};
    }
    return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const Vector2 screen = ScreenSize();
    // The smaller ratio keeps the whole reference visible: 1080x2400 against 540x960 gives min(2,
    // 2.5) = 2, and Size() is then 540x1200.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    // A screen with a zero side gives scale 0, which must not be divided by.
    return s > 0 ? ScreenSize() / s : ScreenSize();
}

const std::vector<Canvas*>& Canvas::All(const Scene& scene) {
    static const std::vector<Canvas*> kNone;
    const auto* list = scene.GetSystem<UiCanvases>();
    return list ? list->canvases : kNone;
}

void Canvas::Awake() {
    auto* list = GetScene().GetSystem<UiCanvases>();
    if (!list)
        list = GetScene().AddSystem(std::make_unique<UiCanvases>());
    list->canvases.push_back(this);
    UiEvents::Ensure(GetScene());
}

void Canvas::OnDestroy() {
    if (auto* list = GetScene().GetSystem<UiCanvases>())
        std::erase(list->canvases, this);
}

// An input added after the canvas woke still gets the widgets, one frame later.
void Canvas::Update() {
    UiEvents::Ensure(GetScene());
}

}  // namespace tuvelo
