/*
 * Turns the screen movement of one finger into world steps at a fixed distance from the camera.
 * Update claims a finger through TryStart and follows it in the same frame; Follow reports each
 * step and lets go when the touch ends. _finger tells whether a drag is on, and handles without a
 * selectable read it through IsFingerDragged so as not to take a finger already followed.
 */
#include "platform/input/DragHandle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/FingerSelectable.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tuvelo {

bool DragHandle::IsFingerDragged(const Scene& scene, int fingerId, const DragHandle* except) {
    for (const DragHandle* h : scene.FindObjectsOfType<DragHandle>()) {
        if (h != except && h->IsActiveAndEnabled() && h->_finger == fingerId)
            return true;
    }
    return false;
}

void DragHandle::Update() {
    if (!IsDragging() && !TryStart())
        return;
    Follow();
}

bool DragHandle::TryStart() {
    const Input* input = GetScene().GetSystem<Input>();
    const Camera* eye = Eye();
    if (input == nullptr || eye == nullptr)
        return false;
    int finger = -1;
    if (selectable != nullptr) {
        // With a selectable the selection alone decides; the distance and user-interface tests
        // below do not apply.
        if (selectable->IsActiveAndEnabled() && selectable->IsSelected())
            finger = selectable->SelectingFinger();
    } else {
        for (int i = 0; i < input->TouchCount() && finger < 0; ++i) {
            const Touch& t = input->GetTouch(i);
            // Began is left out, so even a startDistance of 0 starts the drag on a later frame
            // than the touch itself.
            const bool live = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
            if (live && Vector2::Distance(t.position, t.startPosition) >= startDistance &&
                !input->IsOverUi(t.startPosition) &&
                !IsFingerDragged(GetScene(), t.fingerId, this)) {
                finger = t.fingerId;
            }
        }
    }
    if (finger < 0)
        return false;
    _finger = finger;
    // The object's depth is taken once; WorldAt uses it for both ends of each step.
    _depth = eye->WorldToScreenPoint(GetTransform().Position()).z;
    _moved = Vector3::Zero();
    _first = true;
    // Raised after the state is set, so listeners already see IsDragging() as true.
    OnDragStart.Raise();
    return true;
}

void DragHandle::Follow() {
    const Input* input = GetScene().GetSystem<Input>();
    const Touch* touch = input != nullptr ? input->FindTouch(_finger) : nullptr;
    // Without a touch or a camera no step can be worked out, so the drag ends with the movement
    // gathered so far.
    if (touch == nullptr || Eye() == nullptr) {
        _finger = -1;
        OnRelease.Raise(_moved);
        return;
    }
    // The first step counts from where the finger went down, so a drag that starts late
    // (past its start distance, or a frame after the selection) still keeps up with it.
    const Vector2 from = _first ? touch->startPosition : touch->position - touch->deltaPosition;
    _first = false;
    // A finger that went down at x 100 and is at 130 with a delta of 5 steps from 100 on the first
    // pass, but from 125 on a later one.
    const Vector3 step = WorldAt(touch->position) - WorldAt(from);
    if (step != Vector3::Zero()) {
        _moved = _moved + step;
        if (moveObject)
            GetTransform().SetPosition(GetTransform().Position() + step);
        OnDrag.Raise(step);
    }
    // Comes after the step, so the total given to OnRelease includes this frame's movement.
    if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        _finger = -1;
        OnRelease.Raise(_moved);
    }
}

Vector3 DragHandle::WorldAt(Vector2 screenPoint) const {
    return Eye()->ScreenToWorldPoint({screenPoint.x, screenPoint.y, _depth});
}

const Camera* DragHandle::Eye() const {
    return camera != nullptr ? camera : Camera::Main(GetScene());
}

}  // namespace tuvelo
