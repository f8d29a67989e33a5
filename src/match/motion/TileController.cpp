/*
 * Connects a tile's own events and the match-wide events to handler methods that derived
 * controllers override. `OnEnable` finds the tile, subscribes and then calls `AfterOnEnable`;
 * `OnDisable` drops the subscriptions and calls `AfterOnDisable`. Derived classes add their own
 * subscriptions in these two hooks.
 */
#include "match/motion/TileController.h"

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/motion/TileTransformController.h"
#include "match/players/Player.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"

namespace tuvelo {

void TileController::OnEnable() {
    tile = Object().GetComponent<Tile>();
    _subs += BroadCast::Handle.Subscribe([this](const Message& m) { HandleNews(m); });
    // Without a tile the match-wide events below still arrive, so handlers must cope with a null
    // `tile`.
    if (tile != nullptr) {
        _subs += tile->OnChoose.Subscribe([this] { HandleTileChoose(); });
        _subs += tile->OnSelect.Subscribe([this] { HandleTileSelect(); });
        _subs += tile->OnDeselect.Subscribe([this] { HandleTileDeselect(); });
        _subs += tile->OnBackToUnChoosed.Subscribe([this] { HandleBackToUnChoosed(); });
        _subs +=
            tile->PhysicStateChange.Subscribe([this](bool on) { HandlePhysicStateChange(on); });
    }
    // Holder events are static and report every holder's changes, so handlers have to compare the
    // ID or the tile.
    _subs += Holder::OnPush.Subscribe(
        [this](const std::string& holderID, Tile* pushed) { HandlePush(holderID, pushed); });
    _subs +=
        Holder::Shift.Subscribe([this](const std::string& holderID, const TilePositions& slots) {
            HandleShift(holderID, slots);
        });
    _subs += Holder::OnRemove.Subscribe([this](const std::string& holderID, Tile* removed) {
        HandleRemoveTile(holderID, removed);
    });
    // A push raises `Shift`, `Add`, `OnPush`; taking back raises `Shift`, `OnRemove`, `Delete`.
    // The word handler therefore runs before the push handler but after the remove handler.
    auto wordChanged = [this](const std::string& holderID) { HandleWordChanges(holderID); };
    _subs += Holder::Add.Subscribe(wordChanged);
    _subs += Holder::Delete.Subscribe(wordChanged);
    _subs += GameManager::OnStateChange.Subscribe([this](AppState s) { HandleNewState(s); });
    _subs += TileTransformController::OnChooseTweenComplete.Subscribe(
        [this](Tile* arrived) { HandleChooseTweenComplete(arrived); });
    _subs +=
        Player::submit.Subscribe([this](const std::string& holderID) { HandleSubmit(holderID); });
    // Runs last, so the hook can rely on `tile` having been looked up.
    AfterOnEnable();
}

void TileController::OnDisable() {
    _subs.Clear();
    AfterOnDisable();
}

}  // namespace tuvelo
