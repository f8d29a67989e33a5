/*
 * Compares what lies under the finger in this frame with the frame before and raises static events
 * about it. Each update shifts the current hits to the previous list, turns the touch position
 * into a ray and the ray into a hit, then fires the events. Position, ray and hit share an index,
 * and the same index later picks the touch whose phase decides the verdict. A watch shared by the
 * scene's controllers blanks hits on objects being destroyed, since the lists live across frames.
 */
#include "match/touch/TouchController.h"

#include <algorithm>

#include "core/utilities/LevelNotices.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace tuvelo {

Event<GameObject*, const std::string&> TouchController::OnTouched;
Event<GameObject*, const std::string&> TouchController::OnSelect;
Event<GameObject*, const std::string&> TouchController::OnDeselect;
Event<GameObject*, const std::string&> TouchController::OnChoose;
Event<const std::string&> TouchController::OnTouchEnd;

namespace {
StaticReset gReset{[] {
    TouchController::OnTouched.Clear();
    TouchController::OnSelect.Clear();
    TouchController::OnDeselect.Clear();
    TouchController::OnChoose.Clear();
    TouchController::OnTouchEnd.Clear();
}};

/// The controllers keep last frame's hits across the end of the frame, where destroyed objects
/// are freed; this tells them which objects go, so no entry outlives its object.
class TouchedObjectWatch final : public SceneSystem {
public:
    std::vector<TouchController*> controllers;

    void OnObjectDestroyed(GameObject& object) override {
        for (TouchController* controller : controllers)
            controller->Forget(object);
    }
};
}  // namespace

void TouchController::Awake() {
    camera = nullptr;
    for (Camera* c : Camera::AllCameras(GetScene())) {
        if (c->Object().CompareTag(cameraTag))
            camera = c;
    }
    auto* watch = GetScene().GetSystem<TouchedObjectWatch>();
    // The first controller to wake in a scene adds the watch; later ones join it.
    if (watch == nullptr)
        watch = GetScene().AddSystem(std::make_unique<TouchedObjectWatch>());
    watch->controllers.push_back(this);
}

void TouchController::OnDestroy() {
    if (auto* watch = GetScene().GetSystem<TouchedObjectWatch>()) {
        // The watch holds plain pointers, so a controller must leave it before it is gone.
        std::erase(watch->controllers, this);
    }
}

void TouchController::OnEnable() {
    _subs += LevelNotices::OnLevelLoaded.Subscribe(this, &TouchController::HandleLoadedLevel);
    HandleLoadedLevel(0);
}

void TouchController::OnDisable() {
    _subs.Clear();
}

void TouchController::HandleLoadedLevel(int /*levelNumber*/) {
    previuosFrameSelection.clear();
}

void TouchController::Forget(GameObject& object) {
    for (auto* list : {&previuosFrameSelection, &touchesCurrentFrameSelected}) {
        // The entry is blanked, not erased, so the others keep their index, which
        // DevicePointerState reads as the touch index.
        std::replace(list->begin(), list->end(), &object, static_cast<GameObject*>(nullptr));
    }
}

void TouchController::Update() {
    // Must come before the raycast: it saves the last hits and empties the list the rays append
    // to.
    ManageMemory();
    Raycast(GenerateRaysList(GeneratePositionList()));
    FireEvents();
}

void TouchController::ManageMemory() {
    // On the first update there is no finished frame to save, so the previous list is left as it
    // is.
    if (_hasCurrentList)
        previuosFrameSelection = touchesCurrentFrameSelected;
    touchesCurrentFrameSelected.clear();
    _hasCurrentList = true;
}

std::vector<Vector2> TouchController::GeneratePositionList() const {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr || input->TouchCount() == 0)
        return {};
    // A finger on a widget is the widget's: a tap on a button never takes the tile behind it.
    if (input->IsOverUi(input->GetTouch(0).position))
        return {};
    return {input->GetTouch(0).position};
}

std::vector<Ray> TouchController::GenerateRaysList(const std::vector<Vector2>& positions) const {
    std::vector<Ray> rays;
    // Without a camera no ray is made, so the current list stays empty and no object can be
    // selected or chosen.
    if (camera == nullptr)
        return rays;
    for (Vector2 position : positions)
        rays.push_back(camera->ScreenPointToRay(position));
    return rays;
}

void TouchController::Raycast(const std::vector<Ray>& rays) {
    auto* world = GetScene().GetSystem<PhysicsWorld>();
    for (const Ray& ray : rays) {
        GameObject* hit = nullptr;
        if (world != nullptr) {
            if (auto found =
                    world->Raycast(ray.origin, ray.direction, kUnlimited, touchControllerLayer)) {
                hit = found->object;
            }
        }
        // A miss, or a scene without a physics world, is stored as null to keep the entry in step
        // with its touch.
        touchesCurrentFrameSelected.push_back(hit);
    }
}

void TouchController::FireEvents() {
    const Input* input = GetScene().GetSystem<Input>();
    // Raised ahead of the choose event, and also when the finger lifts over nothing or over a
    // widget.
    if (input != nullptr && input->TouchCount() > 0 &&
        input->GetTouch(0).phase == TouchPhase::Ended) {
        OnTouchEnd.Raise(id);
    }
    FireChooseAndSelectEvents();
    FireDeselectEvent();
}

void TouchController::FireChooseAndSelectEvents() {
    // A handler may change the lists (a hit object can be destroyed); walk a copy.
    const std::vector<GameObject*> current = touchesCurrentFrameSelected;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i] == nullptr)
            continue;
        switch (DevicePointerState(static_cast<int>(i))) {
            case PointerState::SELECT:
                OnSelect.Raise(current[i], id);
                break;
            case PointerState::CHOOSE:
                OnChoose.Raise(current[i], id);
                break;
            default:
                break;
        }
    }
}

// Reads the phase of one touch and updates the drag state on the way. SELECT comes back in every
// frame the finger is stationary, so handlers hear it repeatedly for the same object.
PointerState TouchController::DevicePointerState(int touchIndex) {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr || touchIndex >= input->TouchCount())
        return PointerState::NONE;
    const Touch& first = input->GetTouch(0);
    switch (input->GetTouch(touchIndex).phase) {
        case TouchPhase::Began:
            touchBegin = true;
            touchMove = false;
            beginTouchPosition = first.position;
            return PointerState::NONE;
        case TouchPhase::Moved:
            touchMove = true;
            return PointerState::NONE;
        case TouchPhase::Stationary:
            return PointerState::SELECT;
        case TouchPhase::Ended: {
            touchBegin = false;
            // Only the distance between start and end counts, not the path: with the default of
            // 20, a finger that wanders 50 pixels away and lifts 5 from its start still taps.
            const bool tap = !touchMove || Vector2::Distance(first.position, beginTouchPosition) <
                                               leastAcceptableDistance;
            touchMove = false;
            return tap ? PointerState::CHOOSE : PointerState::NONE;
        }
        case TouchPhase::Canceled:
            return PointerState::NONE;
    }
    return PointerState::NONE;
}

// Once a lifted finger is gone from the input the current list is empty, so a tapped object that
// still exists gets its deselect in a later frame than its choose.
void TouchController::FireDeselectEvent() {
    const std::vector<GameObject*> previous = previuosFrameSelection;
    for (GameObject* entry : previous) {
        if (entry == nullptr)
            continue;  // nothing was hit there, so nothing is left
        if (std::find(touchesCurrentFrameSelected.begin(), touchesCurrentFrameSelected.end(),
                      entry) == touchesCurrentFrameSelected.end()) {
            OnDeselect.Raise(entry, id);
        }
    }
}

}  // namespace tuvelo
