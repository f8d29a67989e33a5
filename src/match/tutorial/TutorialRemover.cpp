/*
 * Listens for game state changes while enabled and destroys its own object, this component
 * included, on the first LOAD it hears.
 */
#include "match/tutorial/TutorialRemover.h"

#include "core/GameManager.h"
#include "platform/Scene.h"

namespace tuvelo {

void TutorialRemover::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &TutorialRemover::HandleStateChange);
}

void TutorialRemover::OnDisable() {
    _subs.Clear();
}

void TutorialRemover::HandleStateChange(AppState newState) {
    if (newState == AppState::LOAD)
        GetScene().Destroy(&Object());
}

}  // namespace tuvelo
