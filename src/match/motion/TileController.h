#pragma once

#include <string>

#include "core/AppState.h"
#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Tile;
class TilePositions;

/// Base of the components that turn a tile's logical moves into what the player sees and
/// hears. While active it hears the bus, its tile's events, the holders, the application state,
/// the arrivals in holders and the submissions, each through a hook that does nothing here.
class TileController : public Component {
public:
    /// The tile on the same object, taken at activation.
    Tile* tile = nullptr;

protected:
    void OnEnable() final;
    void OnDisable() final;

    virtual void HandleWordChanges(const std::string& /*holderID*/) {}
    virtual void HandlePhysicStateChange(bool /*newState*/) {}
    virtual void HandleSubmit(const std::string& /*holderID*/) {}
    virtual void HandleNewState(AppState /*newState*/) {}
    virtual void HandleRemoveTile(const std::string& /*holderID*/, Tile* /*removed*/) {}
    virtual void HandleShift(const std::string& /*holderID*/, const TilePositions& /*slots*/) {}
    virtual void HandleBackToUnChoosed() {}
    virtual void AfterOnEnable() {}
    virtual void AfterOnDisable() {}
    virtual void HandleNews(const Message& /*message*/) {}
    virtual void HandleTileDeselect() {}
    virtual void HandleTileSelect() {}
    /// Bound to no event.
    virtual void HandleRemoveComplete() {}
    virtual void HandleChooseTweenComplete(Tile* /*arrived*/) {}
    virtual void HandlePush(const std::string& /*holderID*/, Tile* /*pushed*/) {}
    virtual void HandleTileChoose() {}

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
