/*
 * Switches a piece between lying in the picture, being picked and being hidden. Each switch sets
 * the sorting, the mask, the relief and the stored mode together and raises its event last, so
 * listeners find the piece in its new state. A missing renderer, mask or relief is passed over.
 */
#include "progression/gallery/PuzzlePiece.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace tuvelo {

Event<PuzzlePiece*, const std::string&> PuzzlePiece::OnEnabled;
Event<PuzzlePiece*> PuzzlePiece::OnDisabled;

namespace {
StaticReset gReset{[] {
    PuzzlePiece::OnEnabled.Clear();
    PuzzlePiece::OnDisabled.Clear();
}};
}  // namespace

void PuzzlePiece::Enable(const std::string& mode) {
    const bool picking = mode == kPicking;
    // Checked before anything is changed, so a refused mode leaves the piece as it was and raises
    // no event.
    if (!picking && mode != kInPuzzle) {
        Log::Error("Only 'in puzzle' and 'picking' are allowed not " + mode);
        return;
    }
    isEnable = true;
    _mode = mode;
    const char* layer = picking ? "Ultra Top" : "Top";
    if (pieceRenderer != nullptr)
        pieceRenderer->SetSortingLayerName(layer);
    if (inPuzzleMask != nullptr) {
        inPuzzleMask->SetEnabled(true);
        inPuzzleMask->SetBackSortingLayerName(layer);
        inPuzzleMask->SetFrontSortingLayerName(layer);
    }
    // In both modes the piece's order lies between the back and front orders of its mask: 3 < 4 <
    // 5 while picking, 1 < 2 < 3 in the picture.
    if (picking) {
        Sort(4, 3, 5);
        SetPickingPosition();
    } else {
        Sort(2, 1, 3);
        SetDefaultPosition();
    }
    if (fake3D != nullptr)
        fake3D->Object().SetActive(true);
    OnEnabled.Raise(this, mode);
}

void PuzzlePiece::Disable() {
    if (fake3D != nullptr)
        fake3D->Object().SetActive(false);
    isEnable = false;
    _mode.clear();
    // Order 0 lies below the mask's range of 1 to 3. The sorting layer and the position stay as
    // the last mode left them, until Enable sets them again.
    Sort(0, 1, 3);
    if (inPuzzleMask != nullptr)
        inPuzzleMask->SetEnabled(false);
    OnDisabled.Raise(this);
}

void PuzzlePiece::Sort(int rendererOrder, int maskBack, int maskFront) {
    if (pieceRenderer != nullptr)
        pieceRenderer->sortingOrder = rendererOrder;
    if (inPuzzleMask != nullptr) {
        inPuzzleMask->backSortingOrder = maskBack;
        inPuzzleMask->frontSortingOrder = maskFront;
    }
}

void PuzzlePiece::SetPickingPosition() {
    GetTransform().SetLocalPosition(pickingPosition);
}

void PuzzlePiece::SetDefaultPosition() {
    GetTransform().SetLocalPosition(mainPosition);
}

std::shared_ptr<const Sprite> PuzzlePiece::GetSprite() const {
    return pieceRenderer != nullptr ? pieceRenderer->sprite : nullptr;
}

void PuzzlePiece::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (pieceRenderer != nullptr)
        pieceRenderer->sprite = std::move(sprite);
}

}  // namespace tuvelo
