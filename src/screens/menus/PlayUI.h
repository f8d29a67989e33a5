#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Notepad;

/// The play screen's buttons: pause, restart, and the "continue" rewarded ad, whose reward
/// counts the level as passed (the "level" note and the saved game) and loads the next one.
class PlayUI : public MonoSingleton<PlayUI> {
public:
    /// Holds "level"; not owned.
    Notepad* notepad = nullptr;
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
