#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "core/lists/ListPlayer.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class GameObject;
class Notepad;
class Puzzle;
class PuzzlePiece;

/// The gallery: its pictures lie side by side below this object, one in view. It chooses the
/// picture shown (the one in progress) and the one that receives new pieces, turns earned
/// piece credits ("unplaced puzzle count") into opened pieces, slides pictures in and out when
/// the player browses, and pays for a finished picture.
class PuzzleController : public MonoSingleton<PuzzleController> {
public:
    static constexpr int kReward = 10;
    static constexpr float kCompleteWait = 3;
    static constexpr const char* kCredits = "unplaced puzzle count";
    static constexpr const char* kWaiting = "unlocked puzzle count";

    static Event<> OnEnlargeComplete;
    /// A browse slide ended.
    static Event<> OnChangePuzzleCompleted;

    /// Where the two counts and "coins" live; not owned.
    Notepad* notepad = nullptr;
    Vector3 firstPosition;
    /// The controller's and the shown picture's world position while the gallery is shown.
    Vector3 secondPosition;
    /// Seconds of the enlarge slide; a browse slide takes a third of `waitDuration`.
    float duration = 1;
    float waitDuration = 1.5f;
    std::vector<Puzzle*> puzzles;
    /// Off-view spots: [0] where pictures park and leave to going forward, [1] where they
    /// leave to going back.
    std::vector<GameObject*> grantedDestination;
    ListPlayer<Puzzle*> puzzlePlayer;
    bool puzzleCompleted = false;
    bool inChangingPuzzle = false;
    TweenHandle changePuzzleTween;
    bool isEnable = false;
    /// The picture that receives newly opened pieces.
    int secondPointer = 0;
    /// Shows the message screen with `message` and runs the action when it is closed; wired
    /// by the scene assembly (the screens lie above this folder).
    std::function<void(const std::string& message, std::function<void()> afterClose)> showMessage;
    /// Sends a finished picture's coins flying from `from` (world) to the coin counter, once
    /// they are paid; wired by the scene assembly as `showMessage` is.
    std::function<void(Vector3 from, int coins)> showReward;

    int Count() const { return puzzlePlayer.Count(); }
    int Pointer() const { return puzzlePlayer.Pointer(); }
    Puzzle* Shown() const;

    void Enable();
    void Disable();
    void HandleNewState(AppState state);
    void Next() { ChangePuzzle(1); }
    void Previous() { ChangePuzzle(-1); }
    void ChangePuzzle(int delta);
    int GetSutablePointer(int delta) const;
    void RegulatePuzzlePlayer();
    void RegulateOpenPiecePuzzle();
    void RegulatePointers();
    int FindInUnlockProgressPuzzle() const;
    void OpenNewPieces();
    bool IsAnyUnlockablePuzzleFound();
    bool IsCurrentPuzzleComplete() const;
    bool IsCurrentTablueInUnlockProcess() const;
    PuzzlePiece* OpenRandom(int count);
    void UnlockPiece();
    void Enlarge();
    void ResetPosition();
    void ClearPuzzlesMemories();
    void ClearUnselected();
    void ChangeUnplacedToPlaced();
    void HandlePuzzleComplete(const std::string& id);
    void HandleCompletePieceMove(PuzzlePiece* piece);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Activate();
    void Park();
    Puzzle* At(int index) const;
    Routine CompleteSequence();
    void PayAndShowNext();
    Routine EnlargeSequence();
    bool HasPictures();

    Subscription _completeSub, _stateSub, _moveSub;
    bool _saidEmpty = false;
};

}  // namespace tuvelo
