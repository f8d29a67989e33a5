#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Collider;
class DragHandle;
class FingerSelectable;
class PuzzlePiece;

/// The drag handle of one piece, on a child of the piece with the piece's image as its first
/// child. While its piece is the picking piece the finger can pick it up and drag it; let go
/// anywhere, it slides home and reports the finished move.
class PieceMoveHandler : public Component {
public:
    /// Where the image waits in "picking" mode, from the piece's origin.
    static constexpr Vector3 kPickingOffset{0, -5, -3};

    /// A released piece has slid home.
    static Event<PuzzlePiece*> OnMoveComplete;

    /// Seconds of the slide home.
    float moveDuration = 0.35f;
    DragHandle* dragTranslate = nullptr;
    FingerSelectable* selectableByFinger = nullptr;
    Collider* collider = nullptr;
    /// The nearest piece up the tree; found at activation.
    PuzzlePiece* piece = nullptr;
    /// Set by a trigger touching the handle; nothing reads it.
    bool collideWithOther = false;
    /// The negated local position of the image, taken at activation.
    Vector3 initializeLocalPosition;

    void HandleOnEnable(PuzzlePiece* shown, const std::string& mode);
    void HandleOnDisable(PuzzlePiece* hidden);
    /// The finger let the piece go.
    void OnDeselect();
    void HandlePosition();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider&) override { collideWithOther = true; }

private:
    void SetGrabbable(bool on);

    Subscriptions _subs;
    TweenHandle _slide;
};

}  // namespace tuvelo
