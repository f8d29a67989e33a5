/*
 * Runs the gallery screen on top of the PuzzleController. Enabling it enables the controller,
 * subscribes to finished moves and finished pictures, and schedules the first hint; disabling it
 * undoes the first two. Buttons and swipe share CanBrowse, so the visibility of the buttons also
 * decides whether a swipe may browse. Which hint shows depends on the waiting count kept in the
 * notepad.
 */
#include "progression/gallery/GalleryUI.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "progression/gallery/PieceMoveHandler.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"

namespace tuvelo {
namespace {

constexpr float kHintDelay = 0.5f;

void SetActive(GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

// Without a notepad or a stored count nothing is taken to wait, which leads to the hint on earning
// pieces.
bool PiecesWait(const Notepad* notepad) {
    return notepad != nullptr && notepad->GetMessageInt(PuzzleController::kWaiting, 0) > 0;
}

}  // namespace

void GalleryUI::OnEnable() {
    if (controller != nullptr)
        controller->Enable();
    // After the controller's own: it counts a finished move before the hints read the count.
    _subs += Puzzle::OnComplete.Subscribe(this, &GalleryUI::HandlePuzzleComplete);
    _subs += PieceMoveHandler::OnMoveComplete.Subscribe(this, &GalleryUI::RunTutorial);
    _subs += PuzzleController::OnChangePuzzleCompleted.Subscribe([this] {
        if (controller != nullptr)
            static_cast<void>(controller->IsCurrentTablueInUnlockProcess());
    });
    ManagePuzzleUnlock();
    // Both hints stay hidden until ShowHintSoon's wait is over, unless a finished move calls
    // RunTutorial sooner.
    SetActive(tapTutorial, false);
    StartRoutine(ShowHintSoon());
    // At pointer 0 the buttons start hidden, and HandlePuzzleComplete brings them up when a
    // picture is finished there.
    ShowBrowseButtons(controller != nullptr && controller->Pointer() != 0);
}

void GalleryUI::OnDisable() {
    if (controller != nullptr)
        controller->Disable();
    _subs.Clear();
}

Routine GalleryUI::ShowHintSoon() {
    SetActive(puzzleTapTutorial, false);
    co_await WaitForSeconds(kHintDelay);
    // As after every finished move: a newcomer with nothing to place learns how to earn it.
    RunTutorial(nullptr);
}

void GalleryUI::Update() {
    // A button that cannot browse further says so by looking disabled.
    if (next != nullptr)
        next->interactable = CanBrowse(1);
    if (previous != nullptr)
        previous->interactable = CanBrowse(-1);
}

bool GalleryUI::CanBrowse(int delta) const {
    if (controller == nullptr)
        return false;
    const Button* button = delta > 0 ? next : previous;
    // A hidden button blocks its direction, while a button that is not set does not. Visibility is
    // tested rather than interactable, which Update derives from this very result.
    if (button != nullptr && !button->Object().ActiveSelf())
        return false;
    // With 3 pictures and the pointer at 2, going forward gives 3 and is refused; going back gives
    // 1 and is allowed.
    const int target = controller->Pointer() + delta;
    return target >= 0 && target < controller->Count();
}

void GalleryUI::Next() {
    if (controller != nullptr && controller->Pointer() + 1 < controller->Count())
        controller->Next();
}

void GalleryUI::Previous() {
    if (controller != nullptr && controller->Pointer() - 1 >= 0)
        controller->Previous();
}

void GalleryUI::Back() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::MAIN_MENU);
}

// Exactly one of the two hints is on afterwards. The piece is not used, so ShowHintSoon may pass
// null.
void GalleryUI::RunTutorial(PuzzlePiece* /*piece*/) {
    const bool waiting = PiecesWait(infoCenter);
    SetActive(puzzleTapTutorial, waiting);
    SetActive(tapTutorial, !waiting);
}

void GalleryUI::HandlePuzzleComplete(const std::string& /*id*/) {
    if (controller != nullptr && controller->Pointer() == 0)
        ShowBrowseButtons(true);
}

void GalleryUI::ManagePuzzleUnlock() {
    // Only a stored 1 becomes 0; the default of -1 keeps a missing key from being created here.
    if (settings != nullptr && settings->GetInt("unlock puzzle", -1) == 1)
        settings->SetInt("unlock puzzle", 0);
}

void GalleryUI::ShowBrowseButtons(bool shown) {
    if (next != nullptr)
        next->Object().SetActive(shown);
    if (previous != nullptr)
        previous->Object().SetActive(shown);
}

}  // namespace tuvelo
