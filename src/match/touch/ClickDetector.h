#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/Math.h"

namespace tuvelo {

class GameObject;

/// A generic tap-on-object detector: on a tap, the object under the finger on its layers.
class ClickDetector : public Component {
public:
    bool touchBegin = false;
    bool touchMove = false;
    /// Screen pixels, as for `TouchController`.
    float leastAcceptableDistance = 20;
    LayerMask clickDetectionLayer = 0;
    Vector2 beginTouchPosition;

    /// The object tapped.
    static Event<GameObject*> OnTouchedOrClicked;

    void CheckMouseAndTouch();
    /// Whether the first touch ends a tap this frame.
    bool TrueTouch();

protected:
    void Update() override { CheckMouseAndTouch(); }
};

}  // namespace tuvelo
