#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class GameState;
class Notepad;
class Transform;

/// The main menu's screen: pays the rewards of the ads watched from it, shows an ad problem as
/// a message, pulses the coin button while the coin ad is ready, and re-announces "hearts"
/// and "level" two frames after it opens so the counters on it show them.
class MainMenuUI : public Component {
public:
    /// Where "coins", "hearts", "stars" and "level" live; not owned.
    Notepad* infoCenter = nullptr;
    /// The coin button's pulse; the handle lives while the pulse runs.
    TweenHandle getMoreCoinButtonTween;
    /// Scene data that no operation sets.
    GameState* gameState = nullptr;
    bool tweensStart = false;

    /// The coin button and how it pulses while "get more coin" is ready.
    Transform* coinButton = nullptr;
    float pulseScale = 1.08f;
    float pulseDuration = 0.6f;

    /// The coin button: shows "get more coin" and stops the pulse.
    void GetMoreCoin();
    void HandleWatchComplete(const std::string& placementID);
    void HandleLoadedAd(const std::string& placementID);
    void HandleProblem(const std::string& error);
    void InitializeUI();
    void StartUITweens();
    /// Asks whether "get more coin" is loaded and does nothing with the answer.
    void LoadAd();
    void ChangeStateToGallery();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitForAdManager();
    Routine ReannounceCounters();

    Subscriptions _adSubs;
};

}  // namespace tuvelo
