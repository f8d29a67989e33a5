/*
 * Tests the game manager's state changes, its delayed actions and its role as a single shared
 * instance. A change calls the OnStateChange handlers first and then sends a "change state report"
 * on the bus. The fixture and its listener components write both into one vector, so the order
 * across the two channels can be compared. Managers are built with a temporary data folder, and
 * time passes only through the frames a test runs.
 */
#include <string>
#include <vector>

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Listens to state changes and optionally changes the state from its handler.
class StateListener : public Component {
public:
    std::string name;
    std::vector<std::string>* calls = nullptr;
    // FEEDBACK in changeTo stands for "do not change the state", so a listener cannot be told to
    // switch to FEEDBACK itself.
    AppState changeFrom = AppState::FEEDBACK;
    AppState changeTo = AppState::FEEDBACK;

protected:
    void OnEnable() override {
        _subs += GameManager::OnStateChange.Subscribe(this, &StateListener::HandleNewState);
    }
    void OnDisable() override { _subs.Clear(); }

private:
    // Notes the state passed in and the manager's state at that moment. The two differ when an
    // earlier handler has already changed the state again. The vector must be set before the first
    // change, as it is used without a check.
    void HandleNewState(AppState state) {
        calls->push_back(name + ":" + EnumName(state) + "/" +
                         EnumName(GameManager::Instance()->State));
        if (state == changeFrom && changeTo != AppState::FEEDBACK)
            GameManager::Instance()->ChangeStateTo(changeTo);
    }
    Subscriptions _subs;
};

class GameManagerTest : public test::SceneTest {
protected:
    GameManagerTest() {
        // Writes to the same vector as the listeners. The subscription is declared after that
        // vector and is thus destroyed before it.
        busSub = BroadCast::Handle.Subscribe([this](const Message& m) {
            if (m.Title() == "change state report")
                calls.push_back("report:" + m.Description());
        });
    }
    GameManager* MakeManager(const std::string& name = "game manager") {
        Scene::Build build(*scene);
        auto* m = scene->CreateObject(name)->AddComponent<GameManager>();
        // Set while the Build guard is alive, so that the manager already uses the temporary
        // folder when it starts and creates its save file there.
        m->dataFolder = folder.Path();
        return m;
    }
    // Handlers run in the order in which the listeners are added, and the tests count on that.
    // Name and vector are set after AddComponent, which is early enough because the launch change
    // waits for the first frame.
    StateListener* AddListener(const std::string& name) {
        auto* l = scene->CreateObject(name)->AddComponent<StateListener>();
        l->name = name;
        l->calls = &calls;
        return l;
    }
    TempFolder folder;
    GameManager* manager = nullptr;
    std::vector<std::string> calls;
    Subscription busSub;
};

TEST_F(GameManagerTest, LaunchEntersLoadWhenFirstRun) {
    {
        Scene::Build build(*scene);
        manager = MakeManager();
        AddListener("a");
    }
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_TRUE(calls.empty()) << "nothing changes before the first frame";
    // These values are checked before any frame has run, so start-up must set them and not the
    // change to LOAD.
    EXPECT_EQ(scene->GetTime().targetFrameRate, 300);
    EXPECT_EQ(scene->GetTime().vSyncCount, 0);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:LOAD/LOAD", "report:load"}));
    EXPECT_EQ(manager->StateMemory(), (std::vector<AppState>{AppState::LOAD}));
    EXPECT_TRUE(manager->GetGameState().FitstTime());
    EXPECT_TRUE(std::filesystem::exists(folder / "game.data"))
        << "the save file is created at start";
}

TEST_F(GameManagerTest, NestedChangeRunsCompletelyBeforeTheRemainingOuterHandlers) {
    {
        Scene::Build build(*scene);
        manager = MakeManager();
        AddListener("before");
        StateListener* loader = AddListener("loader");
        loader->changeFrom = AppState::LOAD;
        loader->changeTo = AppState::MAIN_MENU;
        AddListener("after");
    }
    Frame();
    // The "loader" switches to MAIN_MENU while handling LOAD. All three listeners and the bus get
    // MAIN_MENU before "after" is told of LOAD, at a time when the manager is already in
    // MAIN_MENU. The report for "load" therefore arrives last, and the newest report on the bus
    // does not name the current state.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "before:LOAD/LOAD", "loader:LOAD/LOAD", "before:MAIN_MENU/MAIN_MENU",
                         "loader:MAIN_MENU/MAIN_MENU", "after:MAIN_MENU/MAIN_MENU",
                         "report:main menu", "after:LOAD/MAIN_MENU", "report:load"}));
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    // Two changes leave two entries and the current MAIN_MENU is not among them, so this is not a
    // list of the states entered.
    EXPECT_EQ(manager->StateMemory(), (std::vector<AppState>{AppState::LOAD, AppState::LOAD}));
    EXPECT_EQ(manager->LastState(), AppState::LOAD);
}

TEST_F(GameManagerTest, StatesWithoutANameChangeSilently) {
    manager = MakeManager();
    Log::SetDevMode(true);
    LogCapture log;
    manager->ChangeStateTo(AppState::DAILY_REWARD);
    // Dev mode is switched off at once because the second half depends on it: the same kind of
    // change must then write no line. No listener is added here, so an empty vector speaks for the
    // bus report alone.
    Log::SetDevMode(false);
    EXPECT_EQ(manager->State, AppState::DAILY_REWARD);
    EXPECT_TRUE(calls.empty()) << "no change state report";
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] 'DAILY_REWARD' Not Found!!!"));

    LogCapture quiet;
    manager->ChangeStateTo(AppState::LEVEL_DESIGN);
    EXPECT_TRUE(quiet.Lines().empty()) << "the editor line is not written outside dev mode";
}

TEST_F(GameManagerTest, StateQueries) {
    manager = MakeManager();
    // No frame is run in this test, so the launch change to LOAD cannot replace PLAY before the
    // queries.
    manager->ChangeStateTo(AppState::PLAY);
    EXPECT_TRUE(manager->IsGameIn(AppState::PLAY));
    EXPECT_TRUE(manager->IsGameInOneOf({AppState::PAUSE, AppState::PLAY}));
    EXPECT_FALSE(manager->IsGameInOneOf(std::vector<AppState>{}));
}

TEST_F(GameManagerTest, ExecuteAfterRunsOnALaterFrameAfterScaledTime) {
    manager = MakeManager();
    int runs = 0;
    // The 0.1 s wait needs two frames of 0.05 s. The first frame runs only the action without
    // delay, the second of standing time adds nothing to the wait, and the next 0.05 s completes
    // it.
    manager->ExecuteAfter(0.1f, [&] { ++runs; });
    manager->ExecuteAfter(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "never inside the call";
    Frame(0.05f);
    EXPECT_EQ(runs, 1);
    scene->GetTime().timeScale = 0;
    scene->RunFor(1.0f, 0.05f);
    EXPECT_EQ(runs, 1) << "scaled time stands still";
    scene->GetTime().timeScale = 1;
    Frame(0.05f);
    EXPECT_EQ(runs, 2);
    manager->ExecuteAfter(0.0f, nullptr);
    Frame();  // an empty action is simply skipped
}

TEST_F(GameManagerTest, TheLastSingletonCreatedWinsAndBothInitialize) {
    GameManager* first = MakeManager("one");
    // Gives the first manager a past, so the empty memory checked below shows that the second one
    // starts from its own state.
    first->ChangeStateTo(AppState::PLAY);
    GameManager* second = MakeManager("two");
    EXPECT_EQ(GameManager::Instance(), second);
    EXPECT_TRUE(second->StateMemory().empty());
    // The first manager is still in the scene, but the shared instance does not fall back to it;
    // code that uses Instance after this has to check IsInitialized.
    scene->Destroy(&second->Object());
    Frame();
    EXPECT_FALSE(GameManager::IsInitialized()) << "destroying the stored instance clears it";
}

}  // namespace
}  // namespace tuvelo
