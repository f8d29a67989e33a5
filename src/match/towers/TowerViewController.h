#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace tuvelo {

class GameObject;

/// Leaves the tower view at the next touch of the screen: announces ("tower view controller",
/// "change to play view") on the bus and hides the view's text. The touch that opened the view
/// cannot close it: touches count only from 0.1 seconds after `GotoTowerView`.
class TowerViewController : public Component {
public:
    static constexpr float kGuardSeconds = 0.1f;

    /// Shown during the tower view.
    GameObject* towerViewText = nullptr;

    /// Enters the tower view (bound to a control of the scene).
    void GotoTowerView();

    bool TowerView() const { return _towerView; }
    bool TimerOn() const { return _timerOn; }

protected:
    void Update() override;

private:
    Routine WaitAndClearTimer();
    bool IsTouched() const;

    bool _towerView = false;
    bool _timerOn = false;
};

}  // namespace tuvelo
