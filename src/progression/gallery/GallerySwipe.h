#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class DragHandle;
class GalleryUI;
class PuzzleController;

/// Browsing by a horizontal drag: the picture in view follows the finger sideways; let go
/// past `browseDistance` it browses the way it was pulled, where the screen's buttons could,
/// and otherwise it slides back.
class GallerySwipe : public Component {
public:
    PuzzleController* controller = nullptr;
    GalleryUI* screen = nullptr;
    /// A screen drag on the controller's object, reporting without moving it.
    DragHandle* drag = nullptr;
    /// World units along the row of pictures.
    float browseDistance = 1.2f;
    /// Seconds of the slide back.
    float returnDuration = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleDrag(Vector3 step);
    void HandleRelease(Vector3 moved);
    /// From the spot pictures leave to going forward towards the one they leave to going back.
    Vector3 RowDirection() const;
    bool Browsing() const;

    Subscriptions _subs;
    TweenHandle _back;
};

}  // namespace tuvelo
