#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace tuvelo {

class Notepad;
class TowerBlock;

/// One participant's tower of coloured blocks. Blocks come from one ring of 5001 shared by
/// every tower, filled by the first tower that is created; each block grows in, falls, melts
/// at its first contact, and leaves its tower when it melts away entirely.
class Tower : public Component {
public:
    /// The human's tower carries the human player's ID.
    static constexpr const char* kPersonalPlayer = "Personal Player";
    /// The note of `mainNotepad` with the human's blocks at the start of a match.
    static constexpr const char* kInitializeBrickCount = "Initialize Brick Count";
    /// Copies of `sample` made for the ring; with the sample itself the ring holds 5001.
    static constexpr int kPoolCopies = 5000;
    /// Copies made each frame until the ring is full.
    static constexpr int kCopiesPerFrame = 250;

    std::string id;
    /// Note IDs in `notepad`: tenths of `meltDuration`, and the melted size in hundredths.
    std::string meltingDurationKey;
    std::string meltingMinScaleKey;
    /// Step from one block to the next.
    Vector3 offset{0, 1, 0};
    /// The block the ring starts with (an inactive object of the scene) and the template that
    /// copies it.
    TowerBlock* sample = nullptr;
    std::string sampleTemplate;
    /// Seconds of melting before the note's factor.
    float meltDuration = 1;
    Notepad* notepad = nullptr;
    Notepad* mainNotepad = nullptr;
    /// When not empty it becomes the table every tower takes its colour from.
    std::vector<tuvelo::Color> colors;
    /// This tower recomputes every tower's height each frame (one tower of the scene does).
    bool calculateTowerHeight = false;
    /// The name the opponent's label gave this tower.
    std::string PlayerName;

    /// After every `AddBlock`: the tower's ID and its anchor.
    static Event<const std::string&, Vector3> OnCompleteAddBlock;

    /// Adds `count` blocks from the ring on top of the tower.
    void AddBlock(int count);
    /// Handler of `TowerBlock::OnMeltingComplete`: a block melted to nothing leaves the tower.
    void RemoveMelted(TowerBlock* block, float minimumScale);

    const std::string& ID() const { return id; }
    tuvelo::Color GetColor() const { return _color; }
    /// Sum of the heights of this tower's blocks as last computed; 0 when not registered.
    float Height() const;
    /// The tallest tower's height as last computed.
    static float TowerHeight();
    const std::deque<TowerBlock*>& Blocks() const { return _tower; }
    TowerBlock* LastBlock() const { return _lastBlock; }
    Vector3 InitializePosition() const { return _initializePosition; }
    /// Blocks' worth of stack: grown or growing blocks count whole, melting ones by their size.
    float StackedHeight() const;

    static const std::vector<tuvelo::Color>& TowerColors();
    /// The ring; a place whose copy is not made yet holds none.
    static const std::deque<TowerBlock*>& TowerBlockPool();
    /// Every active tower with its anchor x and z and its height as y, in order of activation.
    static const std::vector<std::pair<Tower*, Vector3>>& TowersHeight();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleNewState(AppState state);
    void InitializeTower();
    void FillColors();
    void FillPool();
    TowerBlock* MakeCopy();
    void MakeSomeCopies();
    static void CalculateHeight();
    Routine WaitForColors();
    Routine PlayAddSounds(int count);

    tuvelo::Color _color;
    std::deque<TowerBlock*> _tower;
    TowerBlock* _lastBlock = nullptr;
    Vector3 _initializePosition;
    /// The human's starting blocks were added in this match (cleared by LOAD).
    bool _startingBlocksAdded = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
