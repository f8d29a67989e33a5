/*
 * Remembers which button each pointer went down on and makes a click of a lift over the same
 * button. `BeginFrame` passes touches and the mouse to `Handle`, which updates `_presses` and
 * collects clicks; `ShowPressed` then recounts the pressed buttons, and the clicks run last. The
 * lists hold plain pointers across frames, so `OnComponentDestroyed` has to remove a button that
 * goes away.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiHitTest.h"

namespace tuvelo {

UiEvents* UiEvents::Ensure(Scene& scene) {
    if (auto* existing = scene.GetSystem<UiEvents>())
        return existing;
    Input* input = scene.GetSystem<Input>();
    if (!input)
        return nullptr;
    auto* events = scene.AddSystem(std::make_unique<UiEvents>());
    events->InstallHitTest(scene, *input);
    return events;
}

void UiEvents::InstallHitTest(Scene& scene, Input& input) {
    Scene* s = &scene;  // the input is the scene's, so it never outlives it
    input.SetUiHitTest([s](Vector2 p) { return UiHitTest::IsOverUi(*s, p); });
    _hitTestOn = &input;
}

void UiEvents::BeginFrame(Scene& scene) {
    Input* input = scene.GetSystem<Input>();
    if (!input)
        return;
    // The scene may have another input than the one the test was installed on. The stored pointer
    // is only compared, never followed.
    if (_hitTestOn != input)
        InstallHitTest(scene, *input);
    std::vector<Click> clicks;
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Touch& t = input->GetTouch(i);
        Handle(scene, t.fingerId, t.phase, t.position, clicks);
    }
    // A mouse that acts as a finger is already among the touches; reading it here too would handle
    // it twice.
    if (!input->MouseActsAsFinger()) {
        const Vector2 at = input->MousePosition();
        if (input->GetMouseButtonDown(0)) {
            Handle(scene, kMousePointer, TouchPhase::Began, at, clicks);
        } else if (input->GetMouseButtonUp(0)) {
            Handle(scene, kMousePointer, TouchPhase::Ended, at, clicks);
        } else if (input->GetMouseButton(0)) {
            Handle(scene, kMousePointer, TouchPhase::Moved, at, clicks);
        }
    }
    ShowPressed(scene);
    // Clicks run after every pointer was read, so a handler that changes the screens cannot
    // change what the other fingers of this frame hit.
    for (const Click& c : clicks) {
        Button* b = c.button;
        // An earlier handler in this loop may have destroyed this button or switched it off, so
        // its state is checked again.
        if (b->Object().IsDestroyed() || !b->IsActiveAndEnabled())
            continue;
        if (!c.refused && b->IsInteractable()) {
            b->onClick.Invoke();
        } else if (c.refused && !b->interactable) {
            b->onDisabledClick.Invoke();
        }
    }
}

void UiEvents::Handle(const Scene& scene, int pointer, TouchPhase phase, Vector2 position,
                      std::vector<Click>& clicks) {
    auto press = std::find_if(_presses.begin(), _presses.end(),
                              [pointer](const Press& p) { return p.pointer == pointer; });
    switch (phase) {
        case TouchPhase::Began: {
            // A pointer holds one press at most; a new one replaces a press whose end was not
            // seen.
            if (press != _presses.end())
                _presses.erase(press);
            Button* b = UiHitTest::ButtonAt(scene, position);
            // A button turned off by its own switch still records a press, marked as refused. One
            // blocked by a canvas group records none, so its taps raise neither event.
            if (b && b->IsInteractable()) {
                _presses.push_back({pointer, b, position});
            } else if (b && !b->interactable && CanvasGroup::InteractableAt(b->Object())) {
                _presses.push_back({pointer, b, position, true});
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // `ShowPressed` uses the latest position to tell whether the finger is still over its
            // button.
            if (press != _presses.end())
                press->position = position;
            break;
        case TouchPhase::Ended:
            if (press == _presses.end())
                break;
            // Sliding off and back before the lift still clicks; lifting elsewhere does not.
            if (UiHitTest::ButtonAt(scene, position) == press->button) {
                clicks.push_back({press->button, press->refused});
            }
            _presses.erase(press);
            break;
        case TouchPhase::Canceled:
            if (press != _presses.end())
                _presses.erase(press);
            break;
    }
}

void UiEvents::ShowPressed(const Scene& scene) {
    // Counts are cleared and rebuilt each frame. Two fingers on one button give 2 and list it
    // twice in `_shown`, which does no harm when clearing.
    for (Button* b : _shown)
        b->_pressedBy = 0;
    _shown.clear();
    for (const Press& p : _presses) {
        if (p.refused || UiHitTest::ButtonAt(scene, p.position) != p.button)
            continue;
        ++p.button->_pressedBy;
        _shown.push_back(p.button);
    }
}

void UiEvents::OnComponentDestroyed(Component& component) {
    std::erase_if(_presses,
                  [&](const Press& p) { return static_cast<Component*>(p.button) == &component; });
    std::erase_if(_shown, [&](Button* b) { return static_cast<Component*>(b) == &component; });
}

}  // namespace tuvelo
