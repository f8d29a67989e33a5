#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class PuzzlePiece;
class SettingsStore;
class SpriteRegistry;
class SpriteRenderer;
class Text;

/// One picture of the gallery. Each piece is closed, waiting (opened, in the waiting list;
/// only the newest waiting piece is drawn, for the player to drag) or placed (in the placed
/// list). Both lists live in the settings store under the picture's ID ("P1" and
/// "P1-unplaced") and are rebuilt from there at every activation.
class Puzzle : public Component {
public:
    static constexpr const char* kUnplacedSuffix = "-unplaced";

    /// The picture with this ID got its last piece; every picture hears it.
    static Event<const std::string&> OnComplete;

    std::string id;
    /// Scene data that no operation reads.
    std::vector<SpriteRenderer*> nonPieces;
    /// Draws the finished picture.
    SpriteRenderer* completeRenderer = nullptr;
    /// Scene data that no operation reads: the board the pieces lie on.
    SpriteRenderer* frame = nullptr;
    /// Shows how many pieces wait.
    Text* puzzleUnplacedCount = nullptr;
    /// The pieces by index: the active pieces below the picture in hierarchy order, rebuilt at
    /// each initialisation. Their order is the stored format.
    std::vector<PuzzlePiece*> pieces;
    /// The placed list and the waiting list, the newest last.
    std::vector<int> unlockedPieces;
    std::vector<int> unplacedPieces;
    std::shared_ptr<const Sprite> puzzledSprite;
    std::shared_ptr<const Sprite> completedSprite;

    /// Where the art ("puzzles/" + ID + "_Puzzel" and "puzzles/" + ID) and the lists are kept;
    /// not owned.
    SpriteRegistry* sprites = nullptr;
    SettingsStore* settings = nullptr;

    const std::string& ID() const { return id; }
    /// Both initialise the picture first if it never was.
    bool IsCompleted();
    bool IsCompletedWithUnplacedNumeration();
    /// Opens a random closed piece and shows it for picking; none when no piece is closed.
    PuzzlePiece* OpenOnceRandom();
    /// Opens up to `count` pieces, 0.1 s apart (whatever `delay` says).
    Routine OpenRandom(int count, float delay);
    void OpenRandomPiece();
    /// The closed pieces' indices, in index order.
    std::vector<int> GetActiveCoverIndex() const;
    void HandlePuzzlePiecePlacing(PuzzlePiece* piece);
    void WriteInUnclocked(PuzzlePiece* piece);
    void WriteInUnclocked(int unplacedIndex);
    void ChangeUnplacedToPlaced();
    /// The waiting pieces become closed again.
    void ClearUnselected();
    void ShowLastUnplaced();
    void ShowLatestPicking() { ShowLastUnplaced(); }
    void CompletlyUnlocked();
    /// Key "placed" or "unplaced"; another key is refused (logged).
    void SerializePieces(std::string_view key);
    void DeserializePieces(std::string_view key);
    void RemoveMemory();
    void RemoveUnplaced();
    void HandleOnComplete(const std::string& completedId);

    bool IsInitialized() const { return _initialized; }
    int IndexOf(const PuzzlePiece* piece) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Initialize();
    void CollectPieces();
    void Apply();
    void DropPlacedFromWaiting();
    void ShowCount();
    std::string Key(std::string_view list) const;

    bool _initialized = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
