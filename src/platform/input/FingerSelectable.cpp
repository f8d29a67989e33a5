/*
 * Lets one finger at a time hold the object, judged from touch phases at each Update. While idle
 * it looks for a touch that has just begun and whose ray hits this object; while held it watches
 * that finger alone until its touch ends, is canceled or is gone. _finger carries this state
 * between frames and is changed before the matching event is raised.
 */
#include "platform/input/FingerSelectable.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace tuvelo {

bool FingerSelectable::IsFingerSelecting(const Scene& scene, int fingerId) {
    for (const FingerSelectable* s : scene.FindObjectsOfType<FingerSelectable>()) {
        if (s->IsActiveAndEnabled() && s->_finger == fingerId)
            return true;
    }
    return false;
}

void FingerSelectable::Update() {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr)
        return;
    if (IsSelected()) {
        const Touch* touch = input->FindTouch(_finger);
        if (touch == nullptr || touch->phase == TouchPhase::Ended ||
            touch->phase == TouchPhase::Canceled) {
            _finger = -1;
            OnDeselected.Raise();
        }
        // Held or just let go, the update stops here, so a new selection starts on the next one at
        // the earliest.
        return;
    }
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Touch& touch = input->GetTouch(i);
        // Only a touch that begins now counts; a finger sliding onto the object does not select
        // it.
        if (touch.phase == TouchPhase::Began && !input->IsTouchOverUi(touch.fingerId) &&
            IsUnderFinger(touch.position)) {
            _finger = touch.fingerId;
            OnSelected.Raise();
            return;
        }
    }
}

bool FingerSelectable::IsUnderFinger(Vector2 screenPoint) const {
    const Camera* eye = camera != nullptr ? camera : Camera::Main(GetScene());
    if (eye == nullptr)
        return false;
    const Ray ray = eye->ScreenPointToRay(screenPoint);
    const auto hit =
        PhysicsWorld::Of(GetScene()).Raycast(ray.origin, ray.direction, kUnlimited, layerMask);
    return hit && hit->object == &Object();
}

}  // namespace tuvelo
