/*
 * Reacts to application state changes by switching lists of objects or destroying the component's
 * own object, and offers a callback for deactivation. The two state listeners subscribe when
 * enabled and unsubscribe when disabled, so a change that happens in between is not replayed to
 * them.
 */
#include "core/switches/StateSwitches.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace tuvelo {

void StateListObject::ChangeActivationState() const {
    // Empty slots in the list are skipped.
    for (GameObject* o : objects) {
        if (o != nullptr)
            o->SetActive(activationState);
    }
}

bool StateListObject::Contain(const GameObject* g) const {
    return std::find(objects.begin(), objects.end(), g) != objects.end();
}

void ActivationChanger::HandleNewState(AppState newState) {
    // A second entry for the same state is never reached, so one state cannot both show and hide
    // objects through two entries.
    auto it = std::find_if(list.begin(), list.end(),
                           [newState](const StateListObject& e) { return e.state == newState; });
    if (it != list.end())
        it->ChangeActivationState();
}

void ActivationChanger::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &ActivationChanger::HandleNewState);
}

void ActivationChanger::OnDisable() {
    _subs.Clear();
}

void OnStateDestroy::HandleNewState(AppState newState) {
    if (newState == state)
        GetScene().Destroy(&Object());
}

void OnStateDestroy::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &OnStateDestroy::HandleNewState);
}

void OnStateDestroy::OnDisable() {
    _subs.Clear();
}

void OnDisableCallBack::OnDisable() {
    if (OnObjectDisable)
        OnObjectDisable();
}

}  // namespace tuvelo
