/*
 * Opens the tower view and closes it again at a touch. Two flags carry the state: _towerView says
 * the view is open, _timerOn that touches do not count yet. Update acts only when the first is set
 * and the second is not.
 */
#include "match/towers/TowerViewController.h"

#include "core/BroadCast.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"

namespace tuvelo {

void TowerViewController::GotoTowerView() {
    _towerView = true;
    _timerOn = true;
    if (towerViewText != nullptr)
        towerViewText->SetActive(true);
    if (IsActiveAndEnabled()) {
        StartRoutine(WaitAndClearTimer());
    } else {
        // The guard is lifted at once when no routine is started, since nothing else would clear
        // it.
        _timerOn = false;
    }
}

Routine TowerViewController::WaitAndClearTimer() {
    co_await WaitForSeconds(kGuardSeconds);
    _timerOn = false;
}

bool TowerViewController::IsTouched() const {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr)
        return false;
    // Touches on the device; the primary mouse button where the mouse is not a finger.
    return input->TouchCount() > 0 || input->GetMouseButton(0);
}

void TowerViewController::Update() {
    if (!_towerView || _timerOn || !IsTouched())
        return;
    _towerView = false;
    BroadCast::BroadcastMessage("tower view controller", "change to play view");
    if (towerViewText != nullptr)
        towerViewText->SetActive(false);
}

}  // namespace tuvelo
