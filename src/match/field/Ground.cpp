/*
 * Switches the object between tutorialRotation during TUTORIAL and, for other states, the Euler
 * angles read in Awake, so its normal pose must be set before Awake runs.
 */
#include "match/field/Ground.h"

#include "core/GameManager.h"
#include "platform/Transform.h"

namespace tuvelo {

void Ground::Awake() {
    _normalRotation = GetTransform().EulerAngles();
}

void Ground::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &Ground::HandleStateChange);
}

void Ground::OnDisable() {
    _subs.Clear();
}

void Ground::HandleStateChange(AppState newState) {
    GetTransform().SetEulerAngles(newState == AppState::TUTORIAL ? tutorialRotation
                                                                 : _normalRotation);
}

}  // namespace tuvelo
