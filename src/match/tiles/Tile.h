#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppState.h"
#include "levels/LevelComponent.h"
#include "platform/Event.h"
#include "platform/Layers.h"
#include "platform/Routine.h"

namespace tuvelo {

class GameObject;
class Rigidbody;
class Transform;

enum class TileState { Selectable = 0, Selected = 1, Holder = 2 };

/// One picture tile of the field. It hears the touch controller, decides for itself whether it
/// may be selected (a finger rests on it) or chosen (tapped), and moves itself between the field
/// and a holder: chosen in the field it goes into a holder, chosen again it is shot back.
///
/// Layers: a tile lying in the field or standing in a holder is on "Tile", which the touch rays
/// hit, so a tile in a holder can be tapped to take it back; a tile shot back into the field is
/// on "Ignore Tiles" for half a second, which the rays do not hit.
class Tile : public LevelComponent {
public:
    /// Seconds of one colour change of the tile's looks.
    float cycleDuration = 0.6f;

    /// Every active tile, in order of activation.
    static std::vector<Tile*> CurrentActiveTiles;
    /// The states in which a tile can be chosen.
    static const std::vector<AppState> PlayStates;
    /// Kept for the editor; nothing reads it.
    static const std::vector<std::string> SelectableHolderIDs;
    static const std::vector<TileState> NotSelectableStates;
    static constexpr const char* kTileLayer = "Tile";
    static constexpr const char* kIgnoreTilesLayer = "Ignore Tiles";
    /// Where a tile stands while a holder has it: on the touch layer, so a tap takes it back.
    static constexpr const char* kHolderLayer = kTileLayer;
    /// Seconds a tile shot back into the field stays out of the touch rays.
    static constexpr float kShootIgnoreSeconds = 0.5f;
    static constexpr float kShootImpulse = 15.0f;
    static constexpr float kShootRadius = 5.0f;

    static Event<Tile*> OnChioce;            ///< a tile left the field for a holder
    static Event<Tile*> OnSelecting;         ///< a tile became selected
    static Event<Tile*> OnBackToChoosables;  ///< a tile came back from a holder to the field

    Event<bool> PhysicStateChange;  ///< physics of this tile on (true) or off
    Event<> OnChoose;               ///< this tile went into a holder
    Event<> OnSelect;
    Event<> OnDeselect;         ///< released without being chosen
    Event<> OnBackToUnChoosed;  ///< came back from a holder

    static LayerMask Layer();
    static LayerMask IgnoreTileLayer();
    /// The first tile of that ID lying in the field, or none.
    static Tile* GetTileByID(std::string_view tileID);
    static const std::vector<Tile*>& GetCurrentActiveTiles() { return CurrentActiveTiles; }
    static std::vector<std::string> GetCurrentActiveTilesID();
    /// The lowered IDs, in order.
    static std::vector<std::string> ExtractIDs(const std::vector<Tile*>& tiles);
    static std::map<std::string, int> ExtractIDCount(const std::vector<std::string>& tileIDs);
    /// The tiles of that ID that lie in the field and can be chosen (empty for an unknown ID).
    static const std::vector<Tile*>& ChoosableTiles(std::string_view tileID);
    /// Empties the registers and drops the static events' handlers (a new scene, a new test).
    static void ResetRegisters();

    /// Takes the lowered `tileID` as the tile's ID and registers it as chooseable under it.
    void SetupTile(std::string_view tileID);
    /// Into the holder with that ID, or back out of it when it already holds the tile.
    void Choose(std::string holderID);
    void Select();
    void Deselect();

    TileState State() const { return _state; }
    bool InList() const { return _inList; }
    /// The holder that holds or is taking the tile; "" while none does.
    const std::string& HolderID() const { return _holderID; }
    bool IsReal() const { return !ID().empty(); }
    float CycleDuration() const { return cycleDuration; }
    Transform* CameraTransform() const { return _cameraTransform; }

    void HandleChoose(GameObject* obj, const std::string& touchControllerID);
    void HandleSelect(GameObject* obj, const std::string& touchControllerID);
    void HandleDeselect(GameObject* obj, const std::string& touchControllerID);

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void AfterEnable() {}
    virtual void AfterDisable() {}
    virtual bool IsChooseable(GameObject* obj, const std::string& touchControllerID);
    /// Pushes the tile from its holder back into the field.
    virtual void ShootTile();
    /// Physics on: a falling body; off: kinematic, without gravity. Never lets a tile that stands
    /// in a holder fall.
    virtual void ActivePhysics(bool on);
    virtual bool IsSelectable(GameObject* obj, const std::string& touchControllerID);

    Rigidbody* Body();
    TileState _state = TileState::Selectable;

private:
    /// Claims `holderID`, or releases it when it is the tile's own; false when another holder
    /// has the tile.
    bool TrySetNewHolderID(const std::string& holderID);
    void FireChooseActions(bool wasInList);
    void ModifyChooseableTileIDDictionary(bool wasInList);
    Routine BackToTileLayer();

    /// Per tile ID, the tiles of it that lie in the field; never emptied as a whole.
    static std::map<std::string, std::vector<Tile*>, std::less<>> _choosableTileID;

    bool _inList = false;
    std::string _holderID;
    Rigidbody* _rigidbody = nullptr;
    Transform* _cameraTransform = nullptr;
    Subscriptions _subs;
};

}  // namespace tuvelo
