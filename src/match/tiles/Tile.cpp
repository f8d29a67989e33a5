/*
 * Keeps each letter tile's state and the shared registers of active and choosable tiles. Touch
 * events reach every enabled tile, and each reacts only when the touched object is its own.
 * Selecting and deselecting just mark the tile, while choosing toggles it between the field and a
 * holder, together with its physics, layer, events and register entry. `_holderID` is the claim on
 * a holder, `_inList` tells whether the push went through, and `_state` guards selection and
 * physics. SetupTile must run before a tile can be found by ID.
 */
#include "match/tiles/Tile.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/touch/TouchController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {

std::vector<Tile*> Tile::CurrentActiveTiles;
const std::vector<AppState> Tile::PlayStates{AppState::PLAY, AppState::TUTORIAL};
const std::vector<std::string> Tile::SelectableHolderIDs{"", "player holder"};
const std::vector<TileState> Tile::NotSelectableStates{TileState::Selected, TileState::Holder};
// Keys are lowercase tile IDs; the transparent comparison allows lookups by string_view without
// building a string.
std::map<std::string, std::vector<Tile*>, std::less<>> Tile::_choosableTileID;
Event<Tile*> Tile::OnChioce;
Event<Tile*> Tile::OnSelecting;
Event<Tile*> Tile::OnBackToChoosables;

namespace {
StaticReset gReset{[] { Tile::ResetRegisters(); }};

void SetLayer(GameObject& object, const char* layerName) {
    const int layer = Layers::NameToLayer(layerName);
    // NameToLayer gives a negative number for an unknown name; the object then keeps its layer.
    if (layer >= 0)
        object.SetLayer(layer);
}
}  // namespace

LayerMask Tile::Layer() {
    return Layers::GetMask({kTileLayer});
}
LayerMask Tile::IgnoreTileLayer() {
    return Layers::GetMask({kIgnoreTilesLayer});
}

Tile* Tile::GetTileByID(std::string_view tileID) {
    // The ID is looked up as given, so callers must pass it in lowercase, the form SetupTile
    // stores.
    auto it = _choosableTileID.find(tileID);
    if (it == _choosableTileID.end() || it->second.empty())
        return nullptr;
    return it->second.front();
}

std::vector<std::string> Tile::GetCurrentActiveTilesID() {
    return ExtractIDs(CurrentActiveTiles);
}

std::vector<std::string> Tile::ExtractIDs(const std::vector<Tile*>& tiles) {
    std::vector<std::string> ids;
    ids.reserve(tiles.size());
    for (const Tile* tile : tiles)
        ids.push_back(ToLowerAscii(tile->ID()));
    return ids;
}

std::map<std::string, int> Tile::ExtractIDCount(const std::vector<std::string>& tileIDs) {
    std::map<std::string, int> counts;
    for (const std::string& id : tileIDs)
        ++counts[id];
    return counts;
}

const std::vector<Tile*>& Tile::ChoosableTiles(std::string_view tileID) {
    // A lasting empty list, so that a reference can be returned for an unknown ID. The reference
    // is to the live register otherwise, and its contents change as tiles are chosen or disabled.
    static const std::vector<Tile*> kNone;
    auto it = _choosableTileID.find(tileID);
    return it == _choosableTileID.end() ? kNone : it->second;
}

void Tile::ResetRegisters() {
    CurrentActiveTiles.clear();
    _choosableTileID.clear();
    OnChioce.Clear();
    OnSelecting.Clear();
    OnBackToChoosables.Clear();
}

void Tile::SetupTile(std::string_view tileID) {
    SetID(ToLowerAscii(tileID));
    // Adds without a duplicate check, so it is to be called once per tile while the tile is
    // registered.
    _choosableTileID[ID()].push_back(this);
}

void Tile::OnEnable() {
    _subs += TouchController::OnChoose.Subscribe(this, &Tile::HandleChoose);
    _subs += TouchController::OnSelect.Subscribe(this, &Tile::HandleSelect);
    _subs += TouchController::OnDeselect.Subscribe(this, &Tile::HandleDeselect);
    _state = TileState::Selectable;
    // Enabling enters the tile only among the active ones; the choosable register is filled by
    // SetupTile and by a release from a holder.
    CurrentActiveTiles.push_back(this);
    if (_cameraTransform == nullptr) {
        if (Camera* camera = Camera::Main(GetScene()))
            _cameraTransform = &camera->GetTransform();
    }
    AfterEnable();
}

void Tile::OnDisable() {
    _subs.Clear();
    std::erase(CurrentActiveTiles, this);
    auto it = _choosableTileID.find(ID());
    if (it != _choosableTileID.end()) {
        std::erase(it->second, this);
        AfterDisable();
    }
}

void Tile::HandleChoose(GameObject* obj, const std::string& touchControllerID) {
    if (IsChooseable(obj, touchControllerID))
        Choose("player holder");
}

bool Tile::IsChooseable(GameObject* obj, const std::string& /*touchControllerID*/) {
    const GameManager* manager = GameManager::Instance();
    return obj == &Object() && manager != nullptr && manager->IsGameInOneOf(PlayStates);
}

// Claims the tile for a holder or takes the claim back. A free tile takes "player holder"; the
// same ID again clears it, and while the claim stands a different ID is refused.
bool Tile::TrySetNewHolderID(const std::string& holderID) {
    if (_holderID.empty()) {
        _holderID = holderID;
    } else if (_holderID == holderID) {
        _holderID.clear();
    } else {
        return false;
    }
    return true;
}

// Toggles the tile in and out of a holder. The first call claims it, pushes it and freezes its
// physics; a second call with the same ID drops the claim, calls TryPush again, and on success
// wakes the physics and shoots the tile back into the field. The claim changes before the holder
// is asked, so both failure paths below have to put it right.
void Tile::Choose(std::string holderID) {
    const std::string previousHolderID = _holderID;
    if (!TrySetNewHolderID(holderID))
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Tile Pickup");
    Holder* holder = Holder::Get(holderID);
    if (holder == nullptr) {
        // A claim on a holder that does not exist would lock the tile out of every holder.
        _holderID = previousHolderID;
        Log::Warning("tile '" + Object().Name() + "': no holder has the ID '" + holderID + "'");
        return;
    }
    // Kept from before the push, since every step below depends on the direction of the move.
    const bool wasInList = _inList;
    if (holder->TryPush(*this)) {
        // Listeners run before `_state`, the physics and `_inList` are updated, so they still see
        // the values from before the move.
        FireChooseActions(wasInList);
        // Must precede ActivePhysics, which ignores a request to switch on while the state is
        // Holder.
        _state = wasInList ? TileState::Selectable : TileState::Holder;
        ActivePhysics(wasInList);
        ModifyChooseableTileIDDictionary(wasInList);
        if (wasInList) {
            ShootTile();
            _inList = false;
        } else {
            _inList = true;
        }
    } else {
        // A refused push leaves the tile free: selectable, falling again and without a claim, so
        // that any holder can take it later.
        _state = TileState::Selectable;
        ActivePhysics(true);
        _holderID.clear();
    }
}

void Tile::FireChooseActions(bool wasInList) {
    if (!wasInList) {
        OnChoose.Raise();
        OnChioce.Raise(this);
    } else {
        OnBackToUnChoosed.Raise();
        OnBackToChoosables.Raise(this);
    }
}

void Tile::ModifyChooseableTileIDDictionary(bool wasInList) {
    const GameManager* manager = GameManager::Instance();
    // In the tutorial a chosen tile stays in the register, and a released one is not added again.
    if (manager != nullptr && manager->IsGameIn(AppState::TUTORIAL))
        return;
    if (wasInList) {
        std::vector<Tile*>& tiles = _choosableTileID[ID()];
        // A tile may stand in its list only once, as GetTileByID and ChoosableTiles hand the
        // entries out directly.
        if (std::find(tiles.begin(), tiles.end(), this) != tiles.end()) {
            Log::Warning(">>> Wierd Situation!");
            return;
        }
        tiles.push_back(this);
    } else if (auto it = _choosableTileID.find(ID()); it != _choosableTileID.end()) {
        std::erase(it->second, this);
    }
}

Rigidbody* Tile::Body() {
    if (_rigidbody == nullptr)
        _rigidbody = Object().GetComponent<Rigidbody>();
    return _rigidbody;
}

void Tile::ActivePhysics(bool on) {
    if (_state == TileState::Holder && on)
        return;
    if (Rigidbody* body = Body()) {
        // A kinematic body ignores gravity and forces, which holds the tile still in its holder.
        body->isKinematic = !on;
        body->useGravity = on;
    }
    SetLayer(Object(), on ? kTileLayer : kHolderLayer);
    PhysicStateChange.Raise(on);
}

// Throws a released tile back with an impulse. It relies on ActivePhysics(true) having run, since
// a kinematic body would not react to the force, and it replaces the layer set there.
void Tile::ShootTile() {
    const Vector3 r = Random::InsideUnitSphere();
    const Vector3 camera = _cameraTransform != nullptr ? _cameraTransform->Position() : Vector3{};
    Vector3 d = r * kShootRadius + camera - GetTransform().Position();
    // Aims near the camera, then mirrors the height: with the camera 10 straight above and no
    // random offset, (0, 10, 0) becomes (0, -10, 0), so the tile is pushed down.
    d.y = -d.y;
    SetLayer(Object(), kIgnoreTilesLayer);
    if (Rigidbody* body = Body())
        body->AddForce(d.Normalized() * kShootImpulse, ForceMode::Impulse);
    StartRoutine(BackToTileLayer());
}

Routine Tile::BackToTileLayer() {
    co_await WaitForSeconds(kShootIgnoreSeconds);
    // Ends the short time on the ignore layer, which began in ShootTile.
    SetLayer(Object(), kTileLayer);
}

void Tile::HandleSelect(GameObject* obj, const std::string& touchControllerID) {
    if (IsSelectable(obj, touchControllerID))
        Select();
}

// Needs a tile that is neither selected nor claimed; unlike choosing, it does not depend on the
// game state.
bool Tile::IsSelectable(GameObject* obj, const std::string& /*touchControllerID*/) {
    const bool notSelectable = std::find(NotSelectableStates.begin(), NotSelectableStates.end(),
                                         _state) != NotSelectableStates.end();
    return obj == &Object() && !notSelectable && _holderID.empty();
}

void Tile::Select() {
    // Set before the events, so listeners already find the tile selected.
    _state = TileState::Selected;
    OnSelecting.Raise(this);
    OnSelect.Raise();
}

void Tile::HandleDeselect(GameObject* obj, const std::string& /*touchControllerID*/) {
    // A tile chosen since its selection is in the Holder state and claimed, so a late deselect
    // does not wake its physics in the holder.
    if (obj == &Object() && _state == TileState::Selected && !_inList && _holderID.empty()) {
        Deselect();
    }
}

void Tile::Deselect() {
    // Comes first so that ActivePhysics and the listeners see a selectable tile.
    _state = TileState::Selectable;
    ActivePhysics(true);
    OnDeselect.Raise();
}

}  // namespace tuvelo
