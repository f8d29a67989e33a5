#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class Camera;
class FingerSelectable;
class Scene;

/// Follows one finger and reports how far it moved in world space: on the plane through the
/// object's position that faces the camera, so a dragged object stays under the finger.
/// With `selectable` it follows the finger that selected that object; without, the first
/// finger that went down off the user interface, that no other handle follows, and that moved
/// `startDistance` pixels away from where it went down. Disabling the component ends the drag
/// without a word.
class DragHandle : public Component {
public:
    FingerSelectable* selectable = nullptr;
    /// None: the main camera.
    Camera* camera = nullptr;
    /// Moves the object with the finger; off, the handle only reports.
    bool moveObject = true;
    /// Pixels; 0 starts the drag where the finger goes down.
    float startDistance = 0;

    /// The drag started with a finger.
    Event<> OnDragStart;
    /// The finger moved this frame, by this many world units.
    Event<Vector3> OnDrag;
    /// The finger lifted (or its touch was cancelled): the world movement of the whole drag.
    Event<Vector3> OnRelease;

    bool IsDragging() const { return _finger >= 0; }
    /// Whether an active handle of the scene other than `except` follows this finger.
    static bool IsFingerDragged(const Scene& scene, int fingerId, const DragHandle* except);

protected:
    void Update() override;
    void OnDisable() override { _finger = -1; }

private:
    bool TryStart();
    void Follow();
    Vector3 WorldAt(Vector2 screenPoint) const;
    const Camera* Eye() const;

    int _finger = -1;
    float _depth = 0;  // world units in front of the camera, fixed for the drag
    Vector3 _moved;
    bool _first = false;  // the first step of the drag is still to come
};

}  // namespace tuvelo
