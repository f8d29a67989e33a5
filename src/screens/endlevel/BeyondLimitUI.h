#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class GameObject;
class Notepad;

/// The lost-level choices after a match not won, its panel chosen by the note "faild reason"
/// (out of time, out of room, or one of `reasonPanels`). Go on to the next level by paying
/// `prise` coins or by watching the "continue" ad; restart or go to the main menu at the cost of
/// a heart. A finished field has nothing left to continue in, so a continue passes the level.
class BeyondLimitUI : public Component {
public:
    struct ReasonPanel {
        std::string reason;
        GameObject* panel = nullptr;
    };

    Notepad* infoCenter = nullptr;
    /// The panels of the two reasons.
    GameObject* time = nullptr;
    GameObject* box = nullptr;
    /// Panels of the other reasons; the matching one is shown, the rest hidden.
    std::vector<ReasonPanel> reasonPanels;
    /// Coins a continue costs.
    int prise = 100;
    /// "faild reason" when the screen opened.
    std::string faildReason;

    /// With `prise` coins: pays them and goes on; with fewer, says how many there are.
    void DecreaseCoins();
    void ChangeStateToPlay();
    void RestartLevel();
    void MainMenu();
    void MakeBoombZero() {}
    void HandleOnWatchComplete(const std::string& placement);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitForAdManager();
    void ShowReasonPanel();
    /// The level counts as passed; the next one loads.
    void GoOn();

    Subscriptions _adSubs;
};

}  // namespace tuvelo
