#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

/// The play screen's buttons: pause, restart, and the "continue" rewarded ad, whose reward
/// counts the level as passed in the saved game and reloads.
class PlayUI : public MonoSingleton<PlayUI> {
public:
    /// Scene data that no operation uses.
    float changeValueEffectDuration = 0;
    TweenHandle changeValueTween;

    /// Shows the "continue" rewarded ad.
    void ShowAd();
    void HandleOnWatchComplete(const std::string& inGameId);
    void ResetLevel();
    void Pause();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitForAdManager();

    Subscriptions _adSubs;
};

}  // namespace tuvelo
