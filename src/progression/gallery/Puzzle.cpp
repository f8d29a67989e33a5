/*
 * Keeps one picture's progress as two lists of indices into its pieces: unlockedPieces for the
 * placed ones and unplacedPieces for those opened but still waiting. An index in neither list is a
 * closed piece. Initialize rebuilds this from the settings; OpenOnceRandom moves a closed piece to
 * waiting, and a finished drag moves it on to placed through WriteInUnclocked. Both steps store
 * the lists at once. When the last piece is placed, OnComplete is raised, the pieces are hidden
 * and the complete image takes over.
 */
#include "progression/gallery/Puzzle.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "progression/gallery/PieceList.h"
#include "progression/gallery/PieceMoveHandler.h"
#include "progression/gallery/PuzzlePiece.h"

namespace tuvelo {

Event<const std::string&> Puzzle::OnComplete;

namespace {
StaticReset gReset{[] { Puzzle::OnComplete.Clear(); }};

constexpr float kOpenInterval = 0.1f;
constexpr std::size_t kShownTextLength = 40;  // of a damaged stored list, in the log

/// Every component of type T below `root` whose objects up to `root` are active themselves,
/// in hierarchy order: what the picture sees as active even before it is active itself.
template <typename T>
void CollectActive(const GameObject& object, std::vector<T*>& out) {
    // Hierarchy order gives the pieces their indices, which the stored lists rely on. An inactive
    // child drops out with its whole subtree, which would shift the indices of the pieces after
    // it.
    for (T* t : object.GetComponents<T>())
        out.push_back(t);
    for (const GameObject* child : object.Children()) {
        if (child->ActiveSelf())
            CollectActive(*child, out);
    }
}

void SetActive(SpriteRenderer* renderer, bool active) {
    if (renderer != nullptr)
        renderer->Object().SetActive(active);
}

}  // namespace

void Puzzle::OnEnable() {
    Initialize();
}

// Without subscriptions a disabled picture hears neither finished moves nor completions; the next
// enabling subscribes again through Initialize.
void Puzzle::OnDisable() {
    _subs.Clear();
}

bool Puzzle::Initialize() {
    if (id.empty()) {
        Log::Error(Object().Name() + " Has No ID");
        return false;
    }
    if (sprites != nullptr) {
        puzzledSprite = sprites->Load("puzzles/" + id + "_Puzzel");
        completedSprite = sprites->Load("puzzles/" + id);
    }
    // The pieces come before the lists, because their count bounds which stored indices are
    // accepted.
    CollectPieces();
    if (completeRenderer != nullptr)
        completeRenderer->sprite = completedSprite;
    DeserializePieces("placed");
    DeserializePieces("unplaced");
    DropPlacedFromWaiting();
    // Must be set before Apply, which calls IsCompleted; that would otherwise start Initialize
    // again without end.
    _initialized = true;
    Apply();
    // Initialize may run first through IsCompleted and again on enabling; the check keeps the
    // handlers from being subscribed twice.
    if (_subs.Empty()) {
        _subs += OnComplete.Subscribe(this, &Puzzle::HandleOnComplete);
        _subs +=
            PieceMoveHandler::OnMoveComplete.Subscribe(this, &Puzzle::HandlePuzzlePiecePlacing);
    }
    return true;
}

void Puzzle::CollectPieces() {
    pieces.clear();
    CollectActive(Object(), pieces);
    for (PuzzlePiece* piece : pieces) {
        piece->SetSprite(puzzledSprite);
        // Pieces start out hidden, and Apply then shows just those the lists call for.
        piece->Disable();
    }
}

void Puzzle::Apply() {
    // A finished picture needs only its complete image, so its pieces stay as CollectPieces left
    // them.
    if (IsCompleted()) {
        CompletlyUnlocked();
        return;
    }
    for (int index : unlockedPieces)
        pieces[static_cast<std::size_t>(index)]->Enable(PuzzlePiece::kInPuzzle);
    if (puzzleUnplacedCount != nullptr)
        puzzleUnplacedCount->Object().SetActive(false);
    SetActive(completeRenderer, false);
    ShowLastUnplaced();
}

void Puzzle::DropPlacedFromWaiting() {
    // A piece is in one list at most: a waiting entry of a placed piece would open it twice.
    const auto placed = [this](int index) {
        return std::find(unlockedPieces.begin(), unlockedPieces.end(), index) !=
               unlockedPieces.end();
    };
    // With "3.0" placed and "0.5" waiting, the waiting list becomes "5". The settings are
    // rewritten only if something was removed.
    if (std::erase_if(unplacedPieces, placed) > 0) {
        Log::Warning("gallery: the stored waiting list of '" + id +
                     "' holds placed pieces; they are left out");
        SerializePieces("unplaced");
    }
}

// Any name other than "placed" gives the waiting key, so the two methods below refuse unknown
// names before asking.
std::string Puzzle::Key(std::string_view list) const {
    return list == "placed" ? id : id + kUnplacedSuffix;
}

void Puzzle::SerializePieces(std::string_view key) {
    if (key != "placed" && key != "unplaced") {
        Log::Error("Error: Unknown " + std::string(key) +
                   "! Just 'placed' and 'unplaced are allowed'.");
        return;
    }
    if (settings != nullptr)
        settings->SetString(Key(key),
                            PieceList::Write(key == "placed" ? unlockedPieces : unplacedPieces));
}

void Puzzle::DeserializePieces(std::string_view key) {
    if (key != "placed" && key != "unplaced") {
        Log::Error("Error: Unknown " + std::string(key) +
                   "! Just 'placed' and 'unplaced are allowed'.");
        return;
    }
    std::vector<int>& list = key == "placed" ? unlockedPieces : unplacedPieces;
    // Cleared first, so that missing settings or a missing key leave an empty list and not the
    // entries of an earlier load.
    list.clear();
    const std::string storeKey = Key(key);
    if (settings == nullptr || !settings->HasKey(storeKey))
        return;
    const std::string text = settings->GetString(storeKey);
    PieceList::Read read = PieceList::Parse(text, static_cast<int>(pieces.size()));
    if (read.damaged) {
        const std::string shown =
            text.size() > kShownTextLength ? text.substr(0, kShownTextLength) + "..." : text;
        Log::Warning("gallery: the stored piece list '" + storeKey + "' is damaged (\"" + shown +
                     "\"); read as \"" + PieceList::Write(read.indices) + "\"");
    }
    list = std::move(read.indices);
}

bool Puzzle::IsCompleted() {
    if (!_initialized)
        Initialize();
    // Comparing sizes is enough because Parse accepts each index once and only within range: 9
    // different indices for 9 pieces are all of them.
    return unlockedPieces.size() == pieces.size();
}

bool Puzzle::IsCompletedWithUnplacedNumeration() {
    if (!_initialized)
        Initialize();
    // The sum counts no piece twice, as DropPlacedFromWaiting keeps the lists apart. With 9
    // pieces, 6 placed and 3 waiting give true: nothing is left to open.
    return unlockedPieces.size() + unplacedPieces.size() == pieces.size();
}

std::vector<int> Puzzle::GetActiveCoverIndex() const {
    std::vector<int> closed;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const bool open =
            std::find(unlockedPieces.begin(), unlockedPieces.end(), i) != unlockedPieces.end() ||
            std::find(unplacedPieces.begin(), unplacedPieces.end(), i) != unplacedPieces.end();
        if (!open)
            closed.push_back(i);
    }
    return closed;
}

PuzzlePiece* Puzzle::OpenOnceRandom() {
    const std::vector<int> closed = GetActiveCoverIndex();
    if (closed.empty())
        return nullptr;
    // The random number picks an entry of the closed list, not a piece directly: with 2, 5 and 7
    // closed, a draw of 1 opens piece 5.
    const int index =
        closed[static_cast<std::size_t>(Random::Range(0, static_cast<int>(closed.size())))];
    PuzzlePiece* piece = pieces[static_cast<std::size_t>(index)];
    piece->Enable(PuzzlePiece::kPicking);
    // Hides the pieces that waited before, so one at a time can be picked. The new index joins the
    // list only afterwards, or this loop would hide the new piece too.
    for (int waiting : unplacedPieces)
        pieces[static_cast<std::size_t>(waiting)]->Disable();
    unplacedPieces.push_back(index);
    SerializePieces("unplaced");
    return piece;
}

Routine Puzzle::OpenRandom(int count, float /*delay*/) {
    // Asking for 5 with 2 closed pieces opens 2, without idle waits for the rest.
    count = std::min(count, static_cast<int>(GetActiveCoverIndex().size()));
    for (int i = 0; i < count; ++i) {
        OpenOnceRandom();
        co_await WaitForSeconds(kOpenInterval);
    }
}

void Puzzle::OpenRandomPiece() {
    if (IsActiveAndEnabled())
        StartRoutine(OpenRandom(1, kOpenInterval));
}

int Puzzle::IndexOf(const PuzzlePiece* piece) const {
    const auto it = std::find(pieces.begin(), pieces.end(), piece);
    return it == pieces.end() ? -1 : static_cast<int>(it - pieces.begin());
}

void Puzzle::HandlePuzzlePiecePlacing(PuzzlePiece* piece) {
    const int index = IndexOf(piece);
    // The event is shared by all pictures, so a piece of another one gives -1 here. A piece that
    // no longer waits is ignored too, which keeps a repeated report from placing it twice.
    if (index < 0 ||
        std::find(unplacedPieces.begin(), unplacedPieces.end(), index) == unplacedPieces.end()) {
        return;
    }
    // Besides storing the move, this brings up the next waiting piece, if there is one.
    WriteInUnclocked(piece);
    piece->Enable(PuzzlePiece::kInPuzzle);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Coin Pickup");
    if (unlockedPieces.size() == pieces.size()) {
        // Raised before the complete image is shown; HandleOnComplete answers it by hiding the
        // pieces.
        OnComplete.Raise(id);
        CompletlyUnlocked();
        ShowCount();
    }
}

void Puzzle::WriteInUnclocked(PuzzlePiece* piece) {
    const int index = IndexOf(piece);
    const auto it = std::find(unplacedPieces.begin(), unplacedPieces.end(), index);
    if (index >= 0 && it != unplacedPieces.end())
        WriteInUnclocked(static_cast<int>(it - unplacedPieces.begin()));
}

// Takes a position in the waiting list, not a piece index. With 4 and 7 waiting, position 0 places
// piece 4 and then shows piece 7 for picking.
void Puzzle::WriteInUnclocked(int unplacedIndex) {
    if (unplacedIndex < 0 || unplacedIndex >= static_cast<int>(unplacedPieces.size()))
        return;
    const int index = unplacedPieces[static_cast<std::size_t>(unplacedIndex)];
    unplacedPieces.erase(unplacedPieces.begin() + unplacedIndex);
    unlockedPieces.push_back(index);
    // Placed is stored before unplaced. Should only the first write last, the piece is in both
    // lists and DropPlacedFromWaiting sorts it out on loading; the other way round it would be in
    // neither and count as closed.
    SerializePieces("placed");
    SerializePieces("unplaced");
    ShowLastUnplaced();
}

void Puzzle::ChangeUnplacedToPlaced() {
    // Each pass removes the front entry, so the loop ends and the pieces are placed in the order
    // they were opened.
    while (!unplacedPieces.empty())
        WriteInUnclocked(0);
    if (IsCompleted()) {
        OnComplete.Raise(id);
        CompletlyUnlocked();
    }
}

void Puzzle::ClearUnselected() {
    // The pieces are hidden while the list still names them. Once it is empty they count as closed
    // again, and OpenOnceRandom can draw them anew.
    for (int waiting : unplacedPieces)
        pieces[static_cast<std::size_t>(waiting)]->Disable();
    unplacedPieces.clear();
    SerializePieces("unplaced");
}

void Puzzle::ShowLastUnplaced() {
    // The last entry is the piece opened most recently; earlier ones get their turn as those
    // behind them are placed.
    if (!unplacedPieces.empty())
        pieces[static_cast<std::size_t>(unplacedPieces.back())]->Enable(PuzzlePiece::kPicking);
}

void Puzzle::CompletlyUnlocked() {
    SetActive(completeRenderer, true);
    if (puzzleUnplacedCount != nullptr)
        puzzleUnplacedCount->Object().SetActive(true);
}

// Deletes only the stored lists. Those in memory stay, and the next SerializePieces writes them
// back.
void Puzzle::RemoveMemory() {
    if (settings != nullptr) {
        settings->DeleteKey(Key("placed"));
        settings->DeleteKey(Key("unplaced"));
    }
}

void Puzzle::RemoveUnplaced() {
    if (settings != nullptr)
        settings->DeleteKey(Key("unplaced"));
}

void Puzzle::HandleOnComplete(const std::string& completedId) {
    // The event carries the ID of whichever picture was finished, so the others must leave their
    // pieces alone.
    if (completedId != id)
        return;
    for (PuzzlePiece* piece : pieces)
        piece->Disable();
}

void Puzzle::Update() {
    if (puzzleUnplacedCount == nullptr)
        return;
    const bool waiting = !unplacedPieces.empty();
    if (waiting)
        ShowCount();
    // The label's object is switched only on a change, not on every update.
    if (puzzleUnplacedCount->Object().ActiveSelf() != waiting)
        puzzleUnplacedCount->Object().SetActive(waiting);
}

void Puzzle::ShowCount() {
    if (puzzleUnplacedCount != nullptr)
        puzzleUnplacedCount->text = std::to_string(unplacedPieces.size()) + " Unplaced Piece";
}

}  // namespace tuvelo
