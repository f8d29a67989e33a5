/*
 * Checks how StateMachine moves between states: by transitions examined during a frame, and by
 * direct ChangeState calls. The test states write their enter and exit calls to gTrace, which the
 * fixture empties before each test. Make builds states with chosen locks, and the machine tells
 * them apart by C++ type, which is why nearly identical classes exist side by side. Transitions
 * are also tested without a machine, for their conditions and their IDs.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/StateMachine.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

// Shared by the states of a test, so the order of calls across different objects can be compared
// as one list.
std::vector<std::string> gTrace;

class Idle : public SolidState {
public:
    bool wantsOut = false;
    bool ExitCondition() override { return wantsOut; }
    void OnEnter() override { gTrace.push_back("enter " + id); }
    void OnExit() override { gTrace.push_back("exit " + id); }
};
// Adds no behaviour; a separate type is needed because the machine would ignore a second Idle
// object.
class Running : public Idle {};
class Jumping : public Idle {};

template <typename T>
std::shared_ptr<T> Make(const std::string& id, bool lockEnter = false, bool lockExit = false) {
    auto s = std::make_shared<T>();
    s->id = id;
    s->lockEnter = lockEnter;
    s->lockExit = lockExit;
    return s;
}

class StateMachineTest : public test::SceneTest {
protected:
    StateMachineTest() { gTrace.clear(); }
    // The base class is built first, so scene exists when this initializer runs.
    StateMachine* machine = scene->CreateObject("machine")->AddComponent<StateMachine>();
};

TEST_F(StateMachineTest, FollowsTheFirstHoldingTransitionWhenTheStateWantsOut) {
    auto idle = Make<Idle>("idle");
    auto run = Make<Running>("run");
    auto jump = Make<Jumping>("jump");
    machine->Add(idle, true);
    machine->Add({run, jump});
    // The states were added as run, jump but the transitions as jump, run. Both conditions hold,
    // so ending in jump shows that the order of transitions decides, not the order of states.
    machine->AddTransition(Transition(idle, jump, [] { return true; }));
    machine->AddTransition(Transition(idle, run, [] { return true; }));
    std::vector<std::string> changes;
    // The notice is static and not tied to one machine. s is declared after changes and is
    // therefore destroyed before the vector its handler writes to.
    Subscription s = StateMachine::OnStateChange.Subscribe(
        [&](SolidState* from, SolidState* to) { changes.push_back(from->id + ">" + to->id); });

    Frame();
    EXPECT_EQ(machine->CurrentState(), idle.get()) << "stays while the state does not want out";
    idle->wantsOut = true;
    Frame();
    EXPECT_EQ(machine->CurrentState(), jump.get()) << "the transition added first wins";
    EXPECT_EQ(changes, (std::vector<std::string>{"idle>jump"}));
    // There is no "enter idle" here: making idle the start state with Add(idle, true) does not run
    // its OnEnter.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"exit idle", "enter jump"}));
    EXPECT_EQ(machine->PreviousState(), idle.get());
    EXPECT_EQ(machine->MemoryCount(), 1u);
}

TEST_F(StateMachineTest, LocksAndTheLastConditionDecide) {
    auto locked = Make<Idle>("locked", false, /*lockExit=*/true);
    auto other = Make<Running>("other");
    // Each row holds a ready-made transition out of the state with lockExit set, and says whether
    // it may be followed.
    struct Case {
        const char* what;
        Transition transition;
        bool followed;
    };
    std::vector<Case> cases;
    cases.push_back({"lock check only", Transition(locked, other), false});
    cases.push_back({"explicit condition ignores the locks",
                     Transition(locked, other, [] { return true; }), true});
    // Starts with the built-in lock check, which fails for this pair. The condition added next
    // holds, and since the last one decides, the transition is followed.
    Transition lastWins(locked, other);
    lastWins.AddCondition([] { return true; });
    cases.push_back({"only the last condition counts", std::move(lastWins), true});
    Transition lastFalse(locked, other, [] { return true; });
    lastFalse.AddCondition([] { return false; });
    cases.push_back({"a true condition before a false one", std::move(lastFalse), false});

    for (auto& c : cases)
        EXPECT_EQ(c.transition.CheckConditions(), c.followed) << c.what;
}

TEST_F(StateMachineTest, TransitionIdsFollowTheirEnds) {
    auto a = Make<Idle>("a");
    auto b = Make<Running>("b");
    Transition t(a, b);
    EXPECT_EQ(t.ID(), "a -> b");
    Transition named("mine", a, b);
    EXPECT_EQ(named.ID(), "mine");
    // Changing an end rebuilds the ID from both ends, so the given name "mine" is lost. A null end
    // contributes an empty name, which leaves "a -> ".
    named.SetDestination(nullptr);
    EXPECT_EQ(named.ID(), "a -> ");
    LogCapture log;
    // The returned key identifies the condition for removal; the text "never" appears in the log
    // lines. While it is present this false condition would decide, so the true result at the end
    // shows that it is gone.
    const int key = t.AddCondition([] { return false; }, "never");
    t.RemoveCondition(key, "never");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[Tuvelo] *** Follow condition remove add: never",
                                        "[Tuvelo] *** Follow condition remove value: never"}));
    EXPECT_TRUE(t.CheckConditions()) << "back to the lock check alone";
}

TEST_F(StateMachineTest, StatesAreUniqueByTypeAndUnknownOnesAreAdded) {
    auto first = Make<Idle>("first");
    machine->Add(first, true);
    machine->Add(Make<Idle>("second"), false);
    EXPECT_EQ(machine->StateCount(), 1u) << "a second object of the same type is ignored";

    // Developer mode is on just for the two calls whose messages are checked, and is switched off
    // again because the setting is global.
    Log::SetDevMode(true);
    LogCapture log;
    auto stranger = Make<Jumping>("stranger");
    // A state object the machine does not know is added and entered, taking the count from 1 to 2.
    // An unknown ID has no object to add, so the call after it leaves the current state alone.
    machine->ChangeState(stranger);
    machine->ChangeState("nobody");
    Log::SetDevMode(false);
    EXPECT_EQ(machine->StateCount(), 2u);
    EXPECT_EQ(machine->CurrentState(), stranger.get());
    EXPECT_TRUE(log.Contains("Jumping Doesn't exist in state list!"));
    EXPECT_TRUE(log.Contains("nobody NOT FOUND!"));
    // Compares by type: the current state is a Jumping, so one match in the list is enough.
    EXPECT_TRUE(machine->IsCurrentStateOneOf({typeid(Running), typeid(Jumping)}));
    machine->ChangeState("first");
    EXPECT_EQ(machine->CurrentState(), first.get());
}

TEST_F(StateMachineTest, ReactivationClearsMemoryAndTransitions) {
    auto a = Make<Idle>("a");
    auto b = Make<Running>("b");
    machine->Add(a, true);
    machine->AddTransition(Transition(a, b));
    // Leaves a for b, so there is a remembered state to clear. Without it the memory count of 0
    // below would prove nothing.
    machine->ChangeState(b);
    machine->Object().SetActive(false);
    machine->Object().SetActive(true);
    EXPECT_EQ(machine->MemoryCount(), 0u);
    EXPECT_TRUE(machine->Transitions().empty());
    EXPECT_EQ(machine->StateCount(), 2u) << "the states stay";
}

}  // namespace
}  // namespace tuvelo
