#include "match/towers/Tower.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/towers/TowerBlock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Statics.h"

namespace tuvelo {

Event<const std::string&, Vector3> Tower::OnCompleteAddBlock;

namespace {

constexpr const char* kBlockAddSound = "Tower Block Add";

/// What all towers share. The ring belongs to the scene that filled it, so the last tower to
/// be destroyed empties it (and the tests' reset does too).
struct Shared {
    std::vector<std::pair<Tower*, Vector3>> towersHeight;
    std::vector<Color> towerColors;
    /// A place of the ring whose copy is not made yet holds none: copies are made a few a
    /// frame (or when a tower takes that place first), so start-up does not wait for 5000.
    std::deque<TowerBlock*> pool;
    std::size_t copiesToMake = 0;
    std::string copyTemplate;
    float towerHeight = 0;
    int liveTowers = 0;
};

Shared& Towers() {
    static Shared shared;
    return shared;
}

const StaticReset towersReset{[] {
    Towers() = Shared{};
    Tower::OnCompleteAddBlock.Clear();
}};

void SetAnchor(Tower* tower, Vector3 value) {
    auto& list = Towers().towersHeight;
    for (auto& [key, v] : list) {
        if (key == tower) {
            v = value;
            return;
        }
    }
    list.emplace_back(tower, value);
}

}  // namespace

float Tower::Height() const {
    for (const auto& [key, v] : Towers().towersHeight) {
        if (key == this)
            return v.y;
    }
    return 0;
}

float Tower::TowerHeight() {
    return Towers().towerHeight;
}
const std::vector<Color>& Tower::TowerColors() {
    return Towers().towerColors;
}
const std::deque<TowerBlock*>& Tower::TowerBlockPool() {
    return Towers().pool;
}
const std::vector<std::pair<Tower*, Vector3>>& Tower::TowersHeight() {
    return Towers().towersHeight;
}

void Tower::Awake() {
    ++Towers().liveTowers;
    Log::Info("Here, " + Object().Name());
    _initializePosition = GetTransform().Position();
    InitializeTower();
    if (Towers().pool.empty())
        FillPool();
}

void Tower::FillPool() {
    auto& pool = Towers().pool;
    if (sample == nullptr) {
        Log::Error("Tower '" + id + "': no sample block to fill the block ring from");
        return;
    }
    pool.push_back(sample);
    if (!GetScene().HasTemplate(sampleTemplate)) {
        Log::Error("Tower '" + id + "': no template '" + sampleTemplate +
                   "' to copy the sample block");
        return;
    }
    pool.insert(pool.end(), kPoolCopies, nullptr);
    Towers().copiesToMake = kPoolCopies;
    Towers().copyTemplate = sampleTemplate;
}

TowerBlock* Tower::MakeCopy() {
    Shared& shared = Towers();
    GameObject* copy = GetScene().Instantiate(shared.copyTemplate);
    TowerBlock* block = copy != nullptr ? copy->GetComponent<TowerBlock>() : nullptr;
    if (block == nullptr) {
        Log::Error("Tower '" + id + "': template '" + shared.copyTemplate +
                   "' builds no tower block");
        // The ring keeps the blocks made so far.
        std::erase(shared.pool, nullptr);
        shared.copiesToMake = 0;
        return nullptr;
    }
    --shared.copiesToMake;
    return block;
}

void Tower::MakeSomeCopies() {
    Shared& shared = Towers();
    int budget = kCopiesPerFrame;
    for (auto it = shared.pool.begin(); budget > 0 && shared.copiesToMake > 0; ++it) {
        if (*it != nullptr)
            continue;
        TowerBlock* block = MakeCopy();
        if (block == nullptr)
            return;
        *it = block;
        --budget;
    }
}

void Tower::OnEnable() {
    SetAnchor(this, Vector3::Zero());
    _subs += GameManager::OnStateChange.Subscribe(this, &Tower::HandleNewState);
    _subs += TowerBlock::OnMeltingComplete.Subscribe(this, &Tower::RemoveMelted);
}

void Tower::OnDisable() {
    std::erase_if(Towers().towersHeight, [this](const auto& entry) { return entry.first == this; });
    _subs.Clear();
}

void Tower::OnDestroy() {
    if (--Towers().liveTowers == 0) {
        // The blocks go with the scene; nothing may point at them afterwards.
        Towers().pool.clear();
        Towers().copiesToMake = 0;
        Towers().towerColors.clear();
        Towers().towerHeight = 0;
    }
}

void Tower::Update() {
    if (Towers().copiesToMake > 0)
        MakeSomeCopies();
    if (calculateTowerHeight)
        CalculateHeight();
}

void Tower::HandleNewState(AppState state) {
    if (state == AppState::LOAD) {
        InitializeTower();
        _startingBlocksAdded = false;
    } else if (state == AppState::PLAY && id == kPersonalPlayer && !_startingBlocksAdded) {
        // Once per match: a return from PAUSE or a continue resumes the same match.
        _startingBlocksAdded = true;
        const int count =
            mainNotepad != nullptr ? mainNotepad->GetMessageInt(kInitializeBrickCount, 0) : 0;
        AddBlock(count);
    }
}

void Tower::InitializeTower() {
    FillColors();
    _lastBlock = nullptr;
    _tower.clear();
    GetTransform().SetPosition(_initializePosition);
}

void Tower::FillColors() {
    if (!colors.empty())
        Towers().towerColors = colors;
    StartRoutine(WaitForColors());
}

Routine Tower::WaitForColors() {
    while (Towers().towerColors.empty())
        co_await WaitForEndOfFrame();
    const auto& table = Towers().towerColors;
    const std::size_t entry = id == kPersonalPlayer ? 0 : 1;
    if (entry >= table.size()) {
        Log::Error("Tower '" + id + "': the colour table has no entry " + std::to_string(entry));
        co_return;
    }
    _color = table[entry];
}

float Tower::StackedHeight() const {
    float blocks = 0;
    for (const TowerBlock* block : _tower)
        blocks += block->TargetHeight();
    return blocks;
}

void Tower::AddBlock(int count) {
    // New blocks go on top of the stack as it stands, counted from the tower's own place:
    // never from where the last block has fallen or melted to, so a block that slid off or
    // sank cannot take the rest of the tower down with it.
    Transform& anchor = GetTransform();
    anchor.SetPosition(_initializePosition + offset * StackedHeight());
    const int d = notepad != nullptr ? notepad->GetMessageInt(meltingDurationKey, 0) : 0;
    const int m = notepad != nullptr ? notepad->GetMessageInt(meltingMinScaleKey, 0) : 0;
    if (count > 0 && IsActiveAndEnabled())
        StartRoutine(PlayAddSounds(count));
    auto& pool = Towers().pool;
    for (int i = 0; i < count; ++i) {
        if (pool.empty()) {
            Log::Error("Tower '" + id + "': the block ring is empty");
            break;
        }
        // A ring: after every block was used once, the oldest is taken again wherever it is.
        TowerBlock* block = pool.front();
        if (block == nullptr && (block = MakeCopy()) == nullptr)
            break;
        pool.pop_front();
        pool.push_back(block);
        _tower.push_back(block);
        block->GetTransform().SetPosition(anchor.Position() + offset);
        block->color = _color;
        block->Object().SetActive(true);
        block->UpdateMeltingSettings(meltDuration * (static_cast<float>(d) / 10.0f),
                                     static_cast<float>(m) / 100.0f);
        anchor.SetPosition(block->Position());
        _lastBlock = block;
    }
    SetAnchor(this, anchor.Position());
    OnCompleteAddBlock.Raise(id, anchor.Position());
}

Routine Tower::PlayAddSounds(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForEndOfFrame();
        co_await WaitForEndOfFrame();
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(kBlockAddSound);
    }
}

void Tower::RemoveMelted(TowerBlock* block, float minimumScale) {
    if (minimumScale > 0)
        return;
    std::erase(_tower, block);
}

void Tower::CalculateHeight() {
    Shared& shared = Towers();
    float tallest = 0;
    for (auto& [tower, value] : shared.towersHeight) {
        float height = 0;
        for (const TowerBlock* block : tower->_tower)
            height += block->Height();
        value.y = height;
        tallest = std::max(tallest, height);
    }
    shared.towerHeight = tallest;
}

}  // namespace tuvelo
