#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/render/Ray.h"

namespace tuvelo {

class Camera;
class GameObject;

/// The verdict of one frame for one hit object; deselection is found by comparing frames, so
/// DESELECT is never produced.
enum class PointerState { NONE = 0, SELECT = 1, CHOOSE = 2, DESELECT = 3 };

/// Turns the one finger on the screen into events about the object under it: select (the
/// finger rests on it), choose (a tap: the finger lifts without having dragged away) and
/// deselect (the finger left an object it was on a frame earlier). Every event carries the hit
/// object and this controller's ID. The mouse reaches it as a finger (see `Input`).
class TouchController : public Component {
public:
    /// Passed with every event.
    std::string id;
    /// The layers the touch rays hit.
    LayerMask touchControllerLayer = 0;
    /// The tag of the camera that casts the rays (the last such camera when it is created).
    std::string cameraTag = "MainCamera";
    /// Screen pixels: a finger that moved but ended closer than this to where it began still taps.
    float leastAcceptableDistance = 20;

    /// What the rays hit in the previous frame and in this one, one entry per pointer (none
    /// where nothing was hit).
    std::vector<GameObject*> previuosFrameSelection;
    std::vector<GameObject*> touchesCurrentFrameSelected;
    Vector2 beginTouchPosition;
    bool touchBegin = false;
    bool touchMove = false;
    Camera* camera = nullptr;

    static Event<GameObject*, const std::string&> OnTouched;  ///< declared, never raised
    static Event<GameObject*, const std::string&> OnSelect;
    static Event<GameObject*, const std::string&> OnDeselect;
    static Event<GameObject*, const std::string&> OnChoose;
    static Event<const std::string&> OnTouchEnd;

    void ChangeID(std::string newID) { id = std::move(newID); }
    void HandleLoadedLevel(int levelNumber);
    /// Drops every entry naming `object` (it is leaving the scene).
    void Forget(GameObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ManageMemory();
    std::vector<Vector2> GeneratePositionList() const;
    std::vector<Ray> GenerateRaysList(const std::vector<Vector2>& positions) const;
    void Raycast(const std::vector<Ray>& rays);
    void FireEvents();
    void FireChooseAndSelectEvents();
    void FireDeselectEvent();
    PointerState DevicePointerState(int touchIndex);

    bool _hasCurrentList = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
