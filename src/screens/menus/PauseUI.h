#pragma once

#include <string>

#include "core/notepad/InfoUpdater.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class Transform;

/// The pause screen. While it is up the game's time stands still, so the match's clock, the
/// opponent and the inactivity countdown wait behind it; its own pop-in runs on real time.
/// Continue, skip the level for coins, reload, or spend coins on `Buy`.
class PauseUI : public InfoUser {
public:
    static constexpr int kSkipPrice = 190;
    static constexpr int kBuyPrice = 90;

    /// The card that pops in, and the group it fades in with (either may be none).
    Transform* card = nullptr;
    CanvasGroup* cardGroup = nullptr;
    /// Seconds of real time.
    float popInDuration = 0.25f;

    void Continue();
    /// With at least 190 "coins": pays them, raises both level counters and reloads through a
    /// cross-fade; with fewer, says so. Refused while a cross-fade covers the screen, so it is
    /// paid once.
    void SkipLevel();
    void ChangeStateToLoad();
    /// Spends 90 of the note `key`; false, with the sound "Obstacle" and a line that says how
    /// many there are, when there are fewer.
    bool Buy(const std::string& buyKey);
    /// The refusal line: "not enough coins: you have 40".
    static std::string NotEnoughCoins(int coins);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopIn();

    TweenHandle _scaleTween, _fadeTween;
};

}  // namespace tuvelo
