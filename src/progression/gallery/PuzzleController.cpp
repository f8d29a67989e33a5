/*
 * Runs the gallery from activation to payout. Each activation rebuilds the picture list from the
 * hierarchy, chooses the picture in view and the one that receives pieces, and spends saved
 * credits on opening pieces. The list player's pointer names the picture in view and
 * `secondPointer` the receiving one; the second is searched from the first onwards, so the first
 * must be set before it. Events from the pictures and from the piece dragging then lead to the
 * payment and keep the notepad's counts in step. Slides are tweens owned by this component, so
 * they can be ended together.
 */
#include "progression/gallery/PuzzleController.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/tween/TransformTweens.h"
#include "progression/gallery/PieceMoveHandler.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzlePiece.h"

namespace tuvelo {

Event<> PuzzleController::OnEnlargeComplete;
Event<> PuzzleController::OnChangePuzzleCompleted;

namespace {
// The events are static and outlive the objects that subscribe to them, so their handlers have to
// be cleared separately.
StaticReset gReset{[] {
    PuzzleController::OnEnlargeComplete.Clear();
    PuzzleController::OnChangePuzzleCompleted.Clear();
}};

/// Out of every camera's view.
constexpr Vector3 kParked{100, 100, 100};

/// The pictures below `object` whose objects up to it are active themselves, in hierarchy
/// order.
void CollectPictures(const GameObject& object, std::vector<Puzzle*>& out) {
    for (Puzzle* p : object.GetComponents<Puzzle>())
        out.push_back(p);
    // An inactive child cuts off its whole branch, so switching an object on or off shifts the
    // indices of the pictures after it. An index is therefore good only until the next activation.
    for (const GameObject* child : object.Children()) {
        if (child->ActiveSelf())
            CollectPictures(*child, out);
    }
}

}  // namespace

void PuzzleController::OnEnable() {
    Activate();
}

void PuzzleController::OnDisable() {
    _completeSub.Reset();
    _stateSub.Reset();
    _moveSub.Reset();
}

// Turns an index outside the list into null, so callers test for null instead of checking the
// range themselves.
Puzzle* PuzzleController::At(int index) const {
    return index >= 0 && index < Count() ? puzzlePlayer.Item(index) : nullptr;
}

Puzzle* PuzzleController::Shown() const {
    return At(Pointer());
}

bool PuzzleController::HasPictures() {
    if (Count() > 0)
        return true;
    // The flag is not reset on activation, so a gallery that stays empty warns once per controller
    // and not at every call.
    if (!_saidEmpty) {
        Log::Warning("gallery: there are no pictures; the gallery shows nothing");
        _saidEmpty = true;
    }
    return false;
}

void PuzzleController::Activate() {
    puzzles.clear();
    CollectPictures(Object(), puzzles);
    puzzlePlayer = ListPlayer<Puzzle*>(puzzles, 0, true, false);
    if (HasPictures()) {
        // Parking comes before the pointers are set: RegulatePointers puts the shown picture in
        // view while the gallery is enabled, and parking afterwards would take it away again. The
        // pieces are opened last, as they go to the picture at `secondPointer`.
        Park();
        RegulatePointers();
        OpenNewPieces();
        Shown()->Object().SetActive(true);
    }
    _completeSub = Puzzle::OnComplete.Subscribe(this, &PuzzleController::HandlePuzzleComplete);
    puzzleCompleted = false;
    inChangingPuzzle = false;
    _stateSub = GameManager::OnStateChange.Subscribe(this, &PuzzleController::HandleNewState);
    _moveSub = PieceMoveHandler::OnMoveComplete.Subscribe(
        this, &PuzzleController::HandleCompletePieceMove);
}

void PuzzleController::Park() {
    if (grantedDestination.empty() || grantedDestination[0] == nullptr)
        return;
    const Vector3 spot = grantedDestination[0]->GetTransform().Position();
    for (Puzzle* picture : puzzles)
        picture->GetTransform().SetPosition(spot);
}

void PuzzleController::Enable() {
    // Set before Activate, because RegulatePuzzlePlayer moves the chosen picture into view only
    // while this is true.
    isEnable = true;
    GetTransform().SetPosition(secondPosition);
    Activate();
    // Comes after Activate, which may just have opened pieces, so that the newest waiting one is
    // shown.
    if (Puzzle* shown = Shown())
        shown->ShowLatestPicking();
}

void PuzzleController::Disable() {
    isEnable = false;
    // A slide still running would carry its picture back into view over the next screen.
    Tweens().KillAllOf(static_cast<const Component*>(this));
    inChangingPuzzle = false;
    GetTransform().SetPosition(kParked);
    Park();
    OnDisable();
}

void PuzzleController::HandleNewState(AppState state) {
    if (state == AppState::GALLERY)
        Enable();
    else
        Disable();
}

int PuzzleController::GetSutablePointer(int delta) const {
    const int count = Count();
    if (count <= 0)
        return 0;  // with no pictures there is nothing to wrap into
    // The remainder of a negative number is negative in C++, so `count` is added before the last
    // remainder. With 5 pictures, pointer 0 and delta -1 this gives (0 - 1 + 5) % 5 = 4, the last
    // picture; delta -7 gives (0 - 2 + 5) % 5 = 3.
    const int wrapped = (Pointer() + delta % count + count) % count;
    return wrapped;
}

// Slides the shown picture out and its neighbour in, both at the same time. A call during a slide
// is dropped, not queued. Going forward the old picture leaves to spot 0 and the new one enters
// from spot 1; going back swaps the two. The picture that left stays active and merely lies out of
// view.
void PuzzleController::ChangePuzzle(int delta) {
    if (delta == 0 || inChangingPuzzle || !HasPictures() || grantedDestination.size() < 2)
        return;
    const int target = GetSutablePointer(delta);
    Puzzle* shown = Shown();
    Puzzle* entering = At(target);
    if (entering == shown)
        return;  // a gallery of one picture has nowhere to go
    GameObject* exit = grantedDestination[delta > 0 ? 0 : 1];
    GameObject* entry = grantedDestination[delta > 0 ? 1 : 0];
    inChangingPuzzle = true;
    // The default `waitDuration` of 1.5 gives a slide of 0.5 s.
    const float seconds = waitDuration / 3;
    // The owner is what lets Disable find and end both slides.
    TransformTweens::Move(Tweens(), shown->GetTransform(), exit->GetTransform().Position(), seconds)
        .SetOwner(this);
    entering->Object().SetActive(true);
    entering->GetTransform().SetPosition(entry->GetTransform().Position());
    changePuzzleTween =
        TransformTweens::Move(Tweens(), entering->GetTransform(), secondPosition, seconds)
            .SetOwner(this)
            .OnComplete([] { OnChangePuzzleCompleted.Raise(); })
            .OnKill([this] { inChangingPuzzle = false; });
    // The pointer moves as the slide starts, not when it ends, so Shown() already means the
    // entering picture while both are still moving.
    puzzlePlayer.SetPointer(target);
}

void PuzzleController::RegulatePuzzlePlayer() {
    puzzlePlayer.SetPointer(FindInUnlockProgressPuzzle());
    if (isEnable && Shown() != nullptr)
        Shown()->GetTransform().SetPosition(secondPosition);
}

// Takes the first picture from the shown one onwards that still has closed pieces. If there is
// none, `secondPointer` keeps its old value, which is why the callers check that picture once more
// before using it.
void PuzzleController::RegulateOpenPiecePuzzle() {
    for (int i = Pointer(); i < Count(); ++i) {
        if (!At(i)->IsCompletedWithUnplacedNumeration()) {
            secondPointer = i;
            return;
        }
    }
}

void PuzzleController::RegulatePointers() {
    RegulatePuzzlePlayer();
    RegulateOpenPiecePuzzle();
}

// Finds the first unfinished picture that directly follows a finished one: finished, finished,
// unfinished, unfinished gives 2. The result is 0 when no picture is finished, but also when all
// are, so 0 alone does not say that the first picture is unfinished.
int PuzzleController::FindInUnlockProgressPuzzle() const {
    if (puzzles.empty())
        return -1;
    for (int i = 1; i < Count(); ++i) {
        if (!At(i)->IsCompleted() && At(i - 1)->IsCompleted())
            return i;
    }
    return 0;
}

void PuzzleController::OpenNewPieces() {
    if (notepad == nullptr || !HasPictures())
        return;
    const int credits = notepad->GetMessageInt(kCredits, 0);
    // Each round opens one piece and moves one unit from the credits to the waiting count. The
    // receiving picture is looked up again after every piece, so with 3 credits and 2 closed
    // pieces left in it, the third piece goes to the next picture that has room.
    for (int i = 0; i < credits; ++i) {
        Puzzle* receiving = At(secondPointer);
        // The rest of the credits wait for a picture with closed pieces.
        if (receiving == nullptr || receiving->IsCompletedWithUnplacedNumeration())
            break;
        receiving->OpenOnceRandom();
        RegulateOpenPiecePuzzle();
        notepad->AddIntMessage(kCredits, -1, false);
        notepad->AddIntMessage(kWaiting, 1, false);
    }
}

// More than a query: it recalculates both pointers, which can change the shown picture and move it
// into view.
bool PuzzleController::IsAnyUnlockablePuzzleFound() {
    RegulatePointers();
    Puzzle* receiving = At(secondPointer);
    return receiving != nullptr && !receiving->IsCompletedWithUnplacedNumeration();
}

bool PuzzleController::IsCurrentPuzzleComplete() const {
    return Shown() != nullptr && Shown()->IsCompleted();
}

bool PuzzleController::IsCurrentTablueInUnlockProcess() const {
    return Pointer() == FindInUnlockProgressPuzzle();
}

// Only a count of 1 opens the piece at once and returns it. Other counts run as a routine on the
// picture itself, which must be active for that, and the caller gets null because the pieces open
// later.
PuzzlePiece* PuzzleController::OpenRandom(int count) {
    Puzzle* shown = Shown();
    if (shown == nullptr)
        return nullptr;
    if (count == 1)
        return shown->OpenOnceRandom();
    if (shown->IsActiveAndEnabled())
        shown->StartRoutine(shown->OpenRandom(count, 0.1f));
    return nullptr;
}

void PuzzleController::UnlockPiece() {
    OpenRandom(1);
}

void PuzzleController::Enlarge() {
    TransformTweens::Move(Tweens(), GetTransform(), secondPosition, duration)
        .SetOwner(this)
        .OnComplete([this] {
            // The object may have been switched off while the slide ran, and the sequence needs an
            // active component to run on.
            if (IsActiveAndEnabled())
                StartRoutine(EnlargeSequence());
        });
}

// Waits until the picture's own routine has opened its piece before the pause begins. Without an
// active picture the pause and the event still follow, so listeners are not left waiting.
Routine PuzzleController::EnlargeSequence() {
    if (Puzzle* shown = Shown(); shown != nullptr && shown->IsActiveAndEnabled())
        co_await WaitForRoutine(shown->StartRoutine(shown->OpenRandom(1, 0.1f)));
    co_await WaitForSeconds(waitDuration);
    OnEnlargeComplete.Raise();
}

void PuzzleController::ResetPosition() {
    GetTransform().SetPosition(firstPosition);
}

void PuzzleController::ClearPuzzlesMemories() {
    for (Puzzle* picture : puzzles)
        picture->RemoveMemory();
}

void PuzzleController::ClearUnselected() {
    if (Puzzle* shown = Shown())
        shown->ClearUnselected();
}

void PuzzleController::ChangeUnplacedToPlaced() {
    if (Puzzle* shown = Shown())
        shown->ChangeUnplacedToPlaced();
}

void PuzzleController::HandlePuzzleComplete(const std::string& /*id*/) {
    StartRoutine(CompleteSequence());
}

Routine PuzzleController::CompleteSequence() {
    co_await WaitForSeconds(kCompleteWait);
    if (showMessage)
        showMessage("puzzle complete", [this] { PayAndShowNext(); });
    else
        PayAndShowNext();
}

void PuzzleController::PayAndShowNext() {
    if (notepad != nullptr)
        notepad->AddIntMessage("coins", kReward, false);
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::GALLERY);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Get Coins");
    // Steps back one picture so that the slide below ends where the pointer stood: from 3 it goes
    // to 2, that picture is put in view, and ChangePuzzle(1) slides on to 3. At 0 there is no step
    // back, and the slide goes to 1.
    puzzlePlayer.SetPointer(Pointer() > 0 ? Pointer() - 1 : 0);
    if (Puzzle* finished = Shown())
        finished->GetTransform().SetPosition(secondPosition);
    if (showReward)
        showReward(secondPosition, kReward);
    ChangePuzzle(1);
}

// The counterpart of OpenNewPieces, which adds one to this count for each piece it opens.
void PuzzleController::HandleCompletePieceMove(PuzzlePiece* /*piece*/) {
    if (notepad != nullptr)
        notepad->AddIntMessage(kWaiting, -1, false);
}

}  // namespace tuvelo
