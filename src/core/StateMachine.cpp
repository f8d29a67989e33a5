/*
 * Runs a state machine over shared SolidState objects. Each frame the current state is asked
 * whether it wants to leave; if so, the first transition that starts at its ID and passes its
 * conditions supplies the next state, and ChangeState performs the exit, remembers the old state
 * and enters the new one. States can also be switched directly, without asking transitions or
 * locks. The State, CState and MonoState classes at the end are separate: StateMachine does not
 * hold them, and they run callbacks stored per object instead of shared static events.
 */
#include "core/StateMachine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "core/Callbacks.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace tuvelo {

Event<> SolidState::OnEnterToState;
Event<> SolidState::OnExitFromState;
Event<> SolidState::OnUpdateState;
Event<SolidState*, SolidState*> StateMachine::OnStateChange;

static StaticReset gReset{[] {
    SolidState::OnEnterToState.Clear();
    SolidState::OnExitFromState.Clear();
    SolidState::OnUpdateState.Clear();
    StateMachine::OnStateChange.Clear();
}};

namespace {
std::string BoolText(bool b) {
    return b ? "True" : "False";
}

// The demangler allocates its result with malloc, so the text is copied into a string before the
// buffer is freed. When demangling fails, the mangled name is returned instead.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

std::string TextOf(const std::shared_ptr<SolidState>& s) {
    return s ? s->ToString() : "null";
}

/// The dynamic type of a state (taken through a reference, so no expression is evaluated
/// inside typeid).
std::type_index TypeOf(const SolidState& state) {
    return typeid(state);
}
}  // namespace

// The base versions of OnEnter, Update and OnExit raise the shared events. An override that does
// not call its base version keeps listeners from hearing about that state.
void SolidState::OnEnter() {
    ExecuteActionIfNotNull(OnEnterToState);
}
void SolidState::Update() {
    ExecuteActionIfNotNull(OnUpdateState);
}
void SolidState::OnExit() {
    ExecuteActionIfNotNull(OnExitFromState);
}
// SolidState is polymorphic, so typeid on the object names the derived class, not SolidState.
std::string SolidState::ToString() const {
    return Demangle(typeid(*this).name());
}

// Without a condition of its own, a transition starts with the built-in lock check under key 1,
// and the next added condition gets key 2.
Transition::Transition(std::string id) : _id(std::move(id)) {
    _conditions.push_back({_nextKey++, nullptr, true});
}

Transition::Transition(std::string id, std::shared_ptr<SolidState> origin,
                       std::shared_ptr<SolidState> destination)
    : Transition(std::move(id)) {
    _origin = std::move(origin);
    _destination = std::move(destination);
}

Transition::Transition(std::shared_ptr<SolidState> origin, std::shared_ptr<SolidState> destination)
    : Transition(std::string()) {
    _origin = std::move(origin);
    _destination = std::move(destination);
    // Has to follow the assignments, as the ID is made from both sides: origins and destinations
    // named "idle" and "run" give "idle -> run". A missing side contributes an empty text.
    RebuildId();
}

// Does not delegate to the constructor that installs the lock check, so the given condition stands
// alone and the lockExit and lockEnter flags play no part in it.
Transition::Transition(std::string id, std::shared_ptr<SolidState> origin,
                       std::shared_ptr<SolidState> destination, FollowCondition condition)
    : _id(std::move(id)), _origin(std::move(origin)), _destination(std::move(destination)) {
    _conditions.push_back({_nextKey++, std::move(condition), false});
}

Transition::Transition(std::shared_ptr<SolidState> origin, std::shared_ptr<SolidState> destination,
                       FollowCondition condition)
    : Transition(std::string(), std::move(origin), std::move(destination), std::move(condition)) {
    RebuildId();
}

int Transition::AddCondition(FollowCondition condition, const std::string& text) {
    Log::Info("*** Follow condition remove add: " + text);
    _conditions.push_back({_nextKey, std::move(condition), false});
    // The counter only moves up, so the key of a removed condition is not handed out again by this
    // transition.
    return _nextKey++;
}

// An unknown key removes nothing. On a transition built without a condition, key 1 removes the
// lock check.
void Transition::RemoveCondition(int key, const std::string& text) {
    Log::Info("*** Follow condition remove value: " + text);
    std::erase_if(_conditions, [key](const Condition& c) { return c.key == key; });
}

void Transition::SetOrigin(std::shared_ptr<SolidState> origin) {
    _origin = std::move(origin);
    RebuildId();
}

void Transition::SetDestination(std::shared_ptr<SolidState> destination) {
    _destination = std::move(destination);
    RebuildId();
}

void Transition::RebuildId() {
    _id = (_origin ? _origin->id : "") + " -> " + (_destination ? _destination->id : "");
}

// A missing origin or destination counts as unlocked.
bool Transition::CheckLocks() const {
    const bool exitLocked = _origin && _origin->lockExit;
    const bool enterLocked = _destination && _destination->lockEnter;
    return !exitLocked && !enterLocked;
}

bool Transition::CheckConditions() const {
    bool result = false;
    for (const auto& c : _conditions) {
        // Each pass overwrites the result. With the lock check first and one added test after it,
        // a locked state gives false, then a test that holds gives true, and the answer is true.
        // An empty test counts as false, and so does an empty list.
        result = c.isLockCheck ? CheckLocks() : (c.test ? c.test() : false);
    }
    return result;
}

// Enabling drops the transitions and the memory but keeps the states and the current one, so
// transitions have to be added after this has run.
void StateMachine::OnEnable() {
    _stateMemory.clear();
    _transitions.clear();
}

void StateMachine::Update() {
    if (!_currentState)
        return;
    const Transition* transition = nullptr;
    if (_currentState->ExitCondition() && TryFindTransition(transition)) {
        // ChangeState takes its own shared pointer, so the destination stays alive even if a
        // handler alters the transition list. A transition without a destination leaves the
        // current state in place.
        ChangeState(transition->Destination());
    }
    // Reads _currentState again, so a state entered just above gets its first Update in the same
    // frame.
    if (_currentState)
        _currentState->Update();
}

bool StateMachine::Contains(const SolidState* state) const {
    return std::any_of(_states.begin(), _states.end(),
                       [state](const auto& s) { return s.get() == state; });
}

void StateMachine::Add(std::shared_ptr<SolidState> state, bool currentState) {
    if (!state)
        return;
    // The list holds one state per dynamic type. A second object of a listed class is ignored,
    // even when it is passed as the current state.
    const std::type_index type = TypeOf(*state);
    for (const auto& s : _states) {
        if (TypeOf(*s) == type)
            return;
    }
    _states.push_back(state);
    // Sets the starting state silently: neither OnStateChange nor OnEnter runs for it.
    if (currentState)
        _currentState = std::move(state);
}

void StateMachine::Add(const std::vector<std::shared_ptr<SolidState>>& states) {
    for (const auto& s : states)
        Add(s, false);
}

void StateMachine::AddTransition(Transition transition) {
    _transitions.push_back(std::move(transition));
}

void StateMachine::AddTransitions(std::vector<Transition> transitions) {
    for (auto& t : transitions)
        _transitions.push_back(std::move(t));
}

void StateMachine::ChangeState(std::shared_ptr<SolidState> newState, bool /*asNewState*/) {
    if (!newState)
        return;
    if (!Contains(newState.get())) {
        Log::InfoInEditor(newState->ToString() + " Doesn't exist in state list!");
        Add(newState, false);
    }
    // Raised before anything moves, so listeners still find the old state current and its OnExit
    // not yet run. On a change from no state, the old pointer is null.
    ExecuteActionIfNotNull(OnStateChange, _currentState.get(), newState.get());
    if (_currentState) {
        _currentState->OnExit();
        _stateMemory.push_back(_currentState);
    }
    // The old state was already copied into the memory, which keeps it alive after this
    // assignment. Changing to the state that is already current runs its exit and enter again.
    _currentState = std::move(newState);
    _currentState->OnEnter();
}

void StateMachine::ChangeState(const std::string& stateID) {
    for (const auto& s : _states) {
        if (s->id == stateID) {
            ChangeState(s);
            // Ends the loop at once, since a handler run by the change may add states and
            // invalidate the iteration. Among states with equal IDs, the first one added wins.
            return;
        }
    }
    Log::InfoInEditor(stateID + " NOT FOUND!");
}

bool StateMachine::TryFindTransition(const Transition*& found) const {
    found = nullptr;
    if (!_currentState)
        return false;
    for (const auto& t : _transitions) {
        // Origins are matched by ID, not by object, so states sharing an ID share their
        // transitions. Conditions run only after the ID matches. The pointer handed out refers
        // into _transitions and holds only until that list changes.
        if (t.Origin() && t.Origin()->id == _currentState->id && t.CheckConditions()) {
            found = &t;
            return true;
        }
    }
    return false;
}

// With no current state the answer is the type of void, which no state can have.
std::type_index StateMachine::CurrentStateType() const {
    return _currentState ? TypeOf(*_currentState) : std::type_index(typeid(void));
}

SolidState* StateMachine::StateOfType(std::type_index type) const {
    for (const auto& s : _states) {
        if (TypeOf(*s) == type)
            return s.get();
    }
    return nullptr;
}

SolidState* StateMachine::operator[](std::size_t index) const {
    return index < _states.size() ? _states[index].get() : nullptr;
}

SolidState* StateMachine::PreviousState() const {
    return _stateMemory.empty() ? nullptr : _stateMemory.back().get();
}

// Index 0 is the state left first; PreviousState reads the other end of the same list.
SolidState* StateMachine::GetStateInMemory(std::size_t index) const {
    return index < _stateMemory.size() ? _stateMemory[index].get() : nullptr;
}

bool StateMachine::IsCurrentStateOneOf(const std::vector<std::type_index>& stateTypes) const {
    return std::find(stateTypes.begin(), stateTypes.end(), CurrentStateType()) != stateTypes.end();
}

void StateMachine::LogStates() const {
    for (const auto& s : _states) {
        Log::InfoInEditor(s->id + " enter: " + BoolText(s->lockEnter) +
                          " exit: " + BoolText(s->lockExit));
    }
}

void StateMachine::LogTransitions(const Transition* transition) const {
    Log::Info("");
    for (const auto& t : _transitions) {
        // Evaluates the conditions of every transition, whatever its origin, so logging also
        // triggers any side effects of their tests.
        Log::Info("*** t o: " + TextOf(t.Origin()) + "\t--> d: " + TextOf(t.Destination()) +
                  "\t | cr: " + BoolText(t.CheckConditions()));
    }
    Log::Info("*** transition: " + BoolText(transition == nullptr) +
              " c: " + std::to_string(_transitions.size()));
    Log::Info("");
}

// These callbacks belong to the one object, so setting them on one state leaves the others alone;
// an unset one is skipped.
void State::OnEnter() {
    ExecuteActionIfNotNull(OnEnterToState);
}
void State::Update() {
    ExecuteActionIfNotNull(OnUpdateState);
}
void State::OnExit() {
    ExecuteActionIfNotNull(OnExitFromState);
}

void CState::OnEnter() {
    ExecuteActionIfNotNull(OnEnterToState);
}
void CState::OnExit() {
    ExecuteActionIfNotNull(OnExitFromState);
}
void CState::Update() {
    ExecuteActionIfNotNull(OnUpdateState);
}

// Runs the entering action alone; possibleStates is not consulted here.
void MonoState::OnEnter() {
    ExecuteActionIfNotNull(OnEntering);
}
void MonoState::OnExit() {
    ExecuteActionIfNotNull(OnExiting);
}

}  // namespace tuvelo
