#pragma once

#include <functional>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class GameObject;

/// One entry of an activation changer: in `state`, every object of `objects` gets
/// `activationState`.
struct StateListObject {
    AppState state = AppState::LOAD;
    bool activationState = true;
    /// Scene objects; not owned.
    std::vector<GameObject*> objects;

    AppState State() const { return state; }
    void ChangeActivationState() const;
    bool Contain(const GameObject* g) const;
};

/// Activates or deactivates lists of objects when the application state changes: the first
/// entry of the new state applies, states without an entry change nothing.
class ActivationChanger : public Component {
public:
    std::vector<StateListObject> list;

    void HandleNewState(AppState newState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

/// Destroys its own object when `state` is entered.
class OnStateDestroy : public Component {
public:
    AppState state = AppState::LOAD;

    void HandleNewState(AppState newState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

/// Runs `OnObjectDisable` each time its object is deactivated.
class OnDisableCallBack : public Component {
public:
    std::function<void()> OnObjectDisable;

protected:
    void OnDisable() override;
};

}  // namespace tuvelo
