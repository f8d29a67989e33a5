/*
 * Lets the finger drag one piece while it is the picking piece, and slides it home on release. The
 * piece's static events switch the handle on and off; a finished slide raises OnMoveComplete, on
 * which the picture places the piece. Those events reach every handler, so each one compares the
 * piece with its own. The drag component's enabled state doubles as the mark that a release still
 * counts.
 */
#include "progression/gallery/PieceMoveHandler.h"

#include "platform/GameObject.h"
#include "platform/Statics.h"
#include "platform/input/DragHandle.h"
#include "platform/input/FingerSelectable.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"
#include "progression/gallery/PuzzlePiece.h"

namespace tuvelo {

Event<PuzzlePiece*> PieceMoveHandler::OnMoveComplete;

namespace {
StaticReset gReset{[] { PieceMoveHandler::OnMoveComplete.Clear(); }};
}  // namespace

void PieceMoveHandler::OnEnable() {
    // Has to run before HandleOnEnable below, which places the handle from the position taken
    // here.
    HandlePosition();
    if (dragTranslate == nullptr)
        dragTranslate = Object().GetComponent<DragHandle>();
    if (selectableByFinger == nullptr)
        selectableByFinger = Object().GetComponent<FingerSelectable>();
    if (collider == nullptr)
        collider = Object().GetComponent<Collider>();
    // The search starts at the parent, since the handle sits on a child of its piece.
    if (Object().Parent() != nullptr)
        piece = Object().Parent()->GetComponentInParent<PuzzlePiece>();
    _subs += PuzzlePiece::OnEnabled.Subscribe(this, &PieceMoveHandler::HandleOnEnable);
    _subs += PuzzlePiece::OnDisabled.Subscribe(this, &PieceMoveHandler::HandleOnDisable);
    if (selectableByFinger != nullptr)
        _subs += selectableByFinger->OnDeselected.Subscribe(this, &PieceMoveHandler::OnDeselect);
    // The piece may have been shown or hidden before this handler listened; a placed piece
    // is never dragged again.
    if (piece == nullptr)
        return;
    if (piece->Mode() == PuzzlePiece::kPicking)
        HandleOnEnable(piece, PuzzlePiece::kPicking);
    else if (!piece->IsEnable())
        HandleOnDisable(piece);
    else if (dragTranslate != nullptr)
        dragTranslate->SetEnabled(false);
}

void PieceMoveHandler::OnDisable() {
    _subs.Clear();
}

void PieceMoveHandler::HandlePosition() {
    // Negating the image's offset cancels it out. With an unrotated, unscaled handle and the image
    // at (2, 1, 0), picking puts the handle at (-2, -6, -3), and the image then stands at
    // kPickingOffset, (0, -5, -3), from the piece.
    if (Object().ChildCount() > 0)
        initializeLocalPosition = -Object().Child(0)->GetTransform().LocalPosition();
}

void PieceMoveHandler::HandleOnEnable(PuzzlePiece* shown, const std::string& mode) {
    if (shown != piece || mode != PuzzlePiece::kPicking)
        return;
    // A slide still running from an earlier release would carry the handle away from the waiting
    // spot.
    _slide.Kill();
    SetGrabbable(true);
    collideWithOther = false;
    GetTransform().SetLocalPosition(initializeLocalPosition + kPickingOffset);
}

void PieceMoveHandler::HandleOnDisable(PuzzlePiece* hidden) {
    if (hidden != piece)
        return;
    _slide.Kill();
    SetGrabbable(false);
}

void PieceMoveHandler::OnDeselect() {
    // Releasing turns the drag off, so a second deselect during the slide starts no second slide
    // and no second report.
    if (dragTranslate == nullptr || !dragTranslate->Enabled())
        return;
    dragTranslate->SetEnabled(false);
    PuzzlePiece* moved = piece;
    // Local zero is the handle's home on its piece, so wherever the finger lets go, the image ends
    // in its place in the picture.
    _slide = TransformTweens::MoveLocal(Tweens(), GetTransform(), Vector3::Zero(), moveDuration)
                 .SetEase(Ease::InOutSine)
                 .SetOwner(this)
                 .OnComplete([moved] { OnMoveComplete.Raise(moved); });
}

void PieceMoveHandler::SetGrabbable(bool on) {
    if (dragTranslate != nullptr)
        dragTranslate->SetEnabled(on);
    if (selectableByFinger != nullptr)
        selectableByFinger->SetEnabled(on);
    if (collider != nullptr)
        collider->SetEnabled(on);
}

}  // namespace tuvelo
