#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

/// A state of `StateMachine`. The three static events are shared by every solid state.
class SolidState {
public:
    static Event<> OnEnterToState;
    static Event<> OnExitFromState;
    static Event<> OnUpdateState;

    bool lockEnter = false;
    bool lockExit = false;
    std::string id;

    virtual ~SolidState() = default;
    bool LockEnter() const { return lockEnter; }
    bool LockExit() const { return lockExit; }
    const std::string& ID() const { return id; }

    virtual void OnEnter();
    virtual void Update();
    /// Whether the state wants to leave; the machine then follows a transition.
    virtual bool ExitCondition() { return false; }
    virtual void OnExit();
    /// The state's text form in log lines: its class name.
    virtual std::string ToString() const;
};

using FollowCondition = std::function<bool()>;

/// An edge of the machine with the conditions that let it be followed.
class Transition {
public:
    explicit Transition(std::string id);
    Transition(std::string id, std::shared_ptr<SolidState> origin,
               std::shared_ptr<SolidState> destination);
    Transition(std::shared_ptr<SolidState> origin, std::shared_ptr<SolidState> destination);
    Transition(std::string id, std::shared_ptr<SolidState> origin,
               std::shared_ptr<SolidState> destination, FollowCondition condition);
    Transition(std::shared_ptr<SolidState> origin, std::shared_ptr<SolidState> destination,
               FollowCondition condition);

    /// Adds a condition (logged with `text` as its text form); answers its key for removal.
    int AddCondition(FollowCondition condition, const std::string& text = "FollowCondition");
    void RemoveCondition(int key, const std::string& text = "FollowCondition");

    const std::string& ID() const { return _id; }
    const std::shared_ptr<SolidState>& Origin() const { return _origin; }
    const std::shared_ptr<SolidState>& Destination() const { return _destination; }
    /// Setting a side rebuilds the ID as "<origin ID> -> <destination ID>".
    void SetOrigin(std::shared_ptr<SolidState> origin);
    void SetDestination(std::shared_ptr<SolidState> destination);
    std::string Tag;

    /// True when the origin may be left and the destination entered.
    bool CheckLocks() const;
    /// Runs every condition in the order added; only the last one's answer counts.
    bool CheckConditions() const;

private:
    void RebuildId();
    struct Condition {
        int key;
        FollowCondition test;
        bool isLockCheck;  // the built-in lock check, evaluated against this transition
    };
    std::vector<Condition> _conditions;
    int _nextKey = 1;
    std::string _id;
    std::shared_ptr<SolidState> _origin;
    std::shared_ptr<SolidState> _destination;
};

/// A generic machine: each frame, when the current state wants to leave, follows the first
/// transition out of it whose conditions hold.
class StateMachine : public Component {
public:
    /// Raised with the old and the new state.
    static Event<SolidState*, SolidState*> OnStateChange;

    void Add(std::shared_ptr<SolidState> state, bool currentState);
    void Add(const std::vector<std::shared_ptr<SolidState>>& states);
    void AddTransition(Transition transition);
    void AddTransitions(std::vector<Transition> transitions);

    void ChangeState(std::shared_ptr<SolidState> newState, bool asNewState = false);
    void ChangeState(const std::string& stateID);
    /// The first transition, in list order, out of the current state whose conditions hold.
    bool TryFindTransition(const Transition*& found) const;

    SolidState* CurrentState() const { return _currentState.get(); }
    std::type_index CurrentStateType() const;
    /// The first state of exactly that type, or none.
    SolidState* StateOfType(std::type_index type) const;
    SolidState* operator[](std::size_t index) const;
    std::size_t StateCount() const { return _states.size(); }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    std::size_t MemoryCount() const { return _stateMemory.size(); }
    /// The last state left; asking with an empty memory answers none.
    SolidState* PreviousState() const;
    SolidState* GetStateInMemory(std::size_t index) const;
    bool IsCurrentStateOneOf(const std::vector<std::type_index>& stateTypes) const;

    void LogStates() const;
    void LogTransitions(const Transition* transition) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool Contains(const SolidState* state) const;

    std::shared_ptr<SolidState> _currentState;
    std::vector<std::shared_ptr<SolidState>> _states;
    std::vector<Transition> _transitions;
    std::vector<std::shared_ptr<SolidState>> _stateMemory;
};

/// A state kept as a data asset, with actions for enter, update and exit.
class State {
public:
    std::string id;
    std::function<void()> OnEnterToState;
    std::function<void()> OnExitFromState;
    std::function<void()> OnUpdateState;

    virtual ~State() = default;
    const std::string& ID() const { return id; }
    virtual void OnEnter();
    virtual void Update();
    virtual bool ExitCondition() = 0;
    virtual void OnExit();
};

/// A state as a component; its update action runs every frame.
class CState : public Component {
public:
    std::string id;
    std::function<void()> OnEnterToState;
    std::function<void()> OnExitFromState;
    std::function<void()> OnUpdateState;

    const std::string& ID() const { return id; }
    virtual void OnEnter();
    virtual void OnExit();

protected:
    void Update() override;
};

/// A state as a component with enter and exit actions and the states it may go to.
class MonoState : public Component {
public:
    std::function<void()> OnEntering;
    std::function<void()> OnExiting;
    std::string id;
    std::vector<MonoState*> possibleStates;

    const std::string& ID() const { return id; }
    virtual void OnEnter();
    virtual void OnExit();
};

}  // namespace tuvelo
