/*
 * Moves the shown picture along the row while a finger drags, and on release either browses or
 * slides it back. Both handlers work only while Browsing holds, because they use the controller,
 * its shown picture and its first two spots without further checks.
 */
#include "progression/gallery/GallerySwipe.h"

#include "platform/GameObject.h"
#include "platform/input/DragHandle.h"
#include "platform/tween/TransformTweens.h"
#include "progression/gallery/GalleryUI.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"

namespace tuvelo {

void GallerySwipe::OnEnable() {
    if (drag == nullptr)
        return;
    // The drag has to be set before this component is enabled; otherwise nothing is subscribed.
    _subs += drag->OnDrag.Subscribe(this, &GallerySwipe::HandleDrag);
    _subs += drag->OnRelease.Subscribe(this, &GallerySwipe::HandleRelease);
}

void GallerySwipe::OnDisable() {
    _subs.Clear();
}

bool GallerySwipe::Browsing() const {
    return controller != nullptr && controller->isEnable && !controller->inChangingPuzzle &&
           controller->Shown() != nullptr && controller->grantedDestination.size() >= 2;
}

Vector3 GallerySwipe::RowDirection() const {
    const Vector3 from = controller->grantedDestination[0]->GetTransform().Position();
    const Vector3 to = controller->grantedDestination[1]->GetTransform().Position();
    return (to - from).Normalized();
}

void GallerySwipe::HandleDrag(Vector3 step) {
    if (!Browsing())
        return;
    // A slide back still running would pull the picture against the finger.
    _back.Kill();
    const Vector3 row = RowDirection();
    Transform& shown = controller->Shown()->GetTransform();
    // Only the part of the step along the row counts: with the row (1, 0, 0), a step of (0.3, 0.2,
    // 0) moves the picture 0.3 sideways and not up.
    shown.SetPosition(shown.Position() + row * Vector3::Dot(step, row));
}

void GallerySwipe::HandleRelease(Vector3 moved) {
    if (!Browsing())
        return;
    // Pulled towards the forward spot shows the next picture, as the slide then goes.
    const float along = Vector3::Dot(moved, RowDirection());
    // With a distance of 1.2, a pull of -1.5 gives 1 (next), 1.5 gives -1 (previous) and 0.5 gives
    // 0, which slides back.
    const int delta = along <= -browseDistance ? 1 : along >= browseDistance ? -1 : 0;
    if (delta != 0 && screen != nullptr && screen->CanBrowse(delta)) {
        if (delta > 0)
            screen->Next();
        else
            screen->Previous();
        return;
    }
    _back = TransformTweens::Move(Tweens(), controller->Shown()->GetTransform(),
                                  controller->secondPosition, returnDuration)
                .SetOwner(this);
}

}  // namespace tuvelo
