/*
 * Turns a finished tap of the first finger into an event naming the object that a ray from the
 * main camera hits. Each update runs CheckMouseAndTouch, which asks TrueTouch for the verdict and
 * casts the ray only when it is true. The flags and the start position carry the gesture from one
 * frame to the next.
 */
#include "match/touch/ClickDetector.h"

#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace tuvelo {

Event<GameObject*> ClickDetector::OnTouchedOrClicked;

namespace {
StaticReset gReset{[] { ClickDetector::OnTouchedOrClicked.Clear(); }};
}  // namespace

void ClickDetector::CheckMouseAndTouch() {
    if (!TrueTouch())
        return;
    const Camera* main = Camera::Main(GetScene());
    auto* world = GetScene().GetSystem<PhysicsWorld>();
    const Input* input = GetScene().GetSystem<Input>();
    if (main == nullptr || world == nullptr || input == nullptr)
        return;
    const Ray ray = main->ScreenPointToRay(input->GetTouch(0).position);
    if (auto hit = world->Raycast(ray.origin, ray.direction, kUnlimited, clickDetectionLayer)) {
        OnTouchedOrClicked.Raise(hit->object);
    }
}

// Changes the gesture state as it answers, so ask it once a frame: after a long drag the first
// call in the ended phase clears touchMove, and a second would report a tap.
bool ClickDetector::TrueTouch() {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr || input->TouchCount() == 0)
        return false;
    const Touch& touch = input->GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            touchBegin = true;
            touchMove = false;
            beginTouchPosition = touch.position;
            return false;
        case TouchPhase::Moved:
            touchMove = true;
            return false;
        case TouchPhase::Ended:
            touchBegin = false;
            // With the default of 20, a finger that moved and lifts 12 pixels from its start taps;
            // at exactly 20 it does not.
            if (!touchMove ||
                Vector2::Distance(touch.position, beginTouchPosition) < leastAcceptableDistance) {
                return true;
            }
            touchMove = false;
            return false;
        case TouchPhase::Canceled:
            touchBegin = false;
            touchMove = false;
            return false;
        case TouchPhase::Stationary:
            return false;
    }
    return false;
}

}  // namespace tuvelo
