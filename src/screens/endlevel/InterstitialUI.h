#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

/// The screen of INTERSTITIAL, between two levels: shows the "interstitial" ad when one is
/// loaded and moves on to LOAD when it closes. A show that fails moves on as a close does, and
/// with nothing to show the screen moves on at once.
class InterstitialUI : public Component {
public:
    /// Listener of the ad manager's close and problem events: LOAD for "interstitial".
    void HandleAdPlaying(const std::string& id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Two frame ends, so the screen switch is done before the ad covers the game.
    Routine WaitAndPlay();

    Subscriptions _adSubs;
};

}  // namespace tuvelo
