#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "screens/economy/EconomySettings.h"

namespace tuvelo {

class ContinuesTimer;

/// Runs the star timer with every match: a new run when a level's play begins (its length
/// from the field's tile count), paused in every other state (pause, the out-of-limits offer,
/// the end of the match) and resumed when play comes back; a new level starts it afresh.
class StarTimerDriver : public Component {
public:
    ContinuesTimer* timer = nullptr;
    EconomySettings::StarTimerValues settings;
    /// The star colour of a star still to win.
    Color wonColor = Color::White();

    void HandleNewState(AppState state);
    int Tiles() const { return _tiles; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _tiles = 0;
    bool _started = false;  // this level's run began
    Subscriptions _subs;
};

}  // namespace tuvelo
