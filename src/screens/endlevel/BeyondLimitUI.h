#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class GameObject;
class Notepad;

/// The out-of-limits screen: out of time or out of room in the box, by the note "faild
/// reason". Continue by paying `prise` coins or by watching the "continue" ad; restart or go to
/// the main menu at the cost of a heart.
class BeyondLimitUI : public Component {
public:
    Notepad* infoCenter = nullptr;
    /// The panels of the two reasons.
    GameObject* time = nullptr;
    GameObject* box = nullptr;
    /// Coins a continue costs.
    int prise = 100;
    /// "faild reason" when the screen opened.
    std::string faildReason;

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

    Subscriptions _adSubs;
};

}  // namespace tuvelo
