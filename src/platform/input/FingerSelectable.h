#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/Math.h"

namespace tuvelo {

class Camera;
class Scene;

/// Selects its object when a finger goes down on the object's collider (the ray from the
/// camera through the finger, against `layerMask`) and not over the user interface. The
/// finger keeps it selected until it lifts, wherever it goes. Disabling the component drops
/// the selection without a word.
class FingerSelectable : public Component {
public:
    /// None: the main camera.
    Camera* camera = nullptr;
    LayerMask layerMask = kAllLayers;

    /// A finger went down on the object.
    Event<> OnSelected;
    /// The selecting finger lifted, or the touch screen gave the touch up.
    Event<> OnDeselected;

    bool IsSelected() const { return _finger >= 0; }
    /// The selecting finger's id; -1 when not selected.
    int SelectingFinger() const { return _finger; }
    /// Whether a selectable of the scene is held by this finger.
    static bool IsFingerSelecting(const Scene& scene, int fingerId);

protected:
    void Update() override;
    void OnDisable() override { _finger = -1; }

private:
    bool IsUnderFinger(Vector2 screenPoint) const;

    int _finger = -1;
};

}  // namespace tuvelo
