#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "core/save/GameState.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class Analytics;
class Notepad;
struct StorePage;

/// Holds the application state, changes it on request, tells every listener and remembers
/// the states that came before. Runs the start-up settings of the application.
class GameManager : public MonoSingleton<GameManager> {
public:
    /// Raised with the new state, handlers in subscription (scene activation) order.
    static Event<AppState> OnStateChange;

    /// Set by the scene assembly: where "game.data" lives, and the analytics client.
    std::filesystem::path dataFolder;
    Analytics* analytics = nullptr;
    /// The rating prompt's settings, set by the scene assembly: the notepad holding "level",
    /// the store page, and whether the human won the match that just entered WIN (none counts
    /// every win). None of them is owned.
    Notepad* infoCenter = nullptr;
    const StorePage* storePage = nullptr;
    std::function<bool()> humanWon;
    /// Wins of the human since the last FAILD; in memory only.
    int winCounter = 0;

    /// The current state; LOAD before the first change.
    AppState State = AppState::LOAD;

    /// The one way to change the state. Not guarded against re-entry: a handler that changes
    /// the state runs a complete nested change before the remaining handlers of the outer one.
    void ChangeStateTo(AppState appState);
    bool IsGameIn(AppState state) const { return State == state; }
    bool IsGameInOneOf(std::initializer_list<AppState> states) const;
    bool IsGameInOneOf(const std::vector<AppState>& states) const;
    /// The state before the current one; only meaningful after the first change.
    AppState LastState() const;
    /// The state that stood before each change, oldest first.
    const std::vector<AppState>& StateMemory() const { return _stateMemory; }
    /// Runs `action` after `seconds` of scaled game time, on a later frame.
    void ExecuteAfter(float seconds, std::function<void()> action);
    void ChangeStateToChangeSkin() { ChangeStateTo(AppState::CHANGE_SKIN); }
    /// The saved progress of the process, created and loaded at start-up.
    GameState& GetGameState() { return *_gameState; }
    const GameState& GetGameStateView() const { return *_gameState; }

    /// The rating prompt's answers: open the store page, or decline. Either is remembered in
    /// the save file, so the prompt never returns, and leads to MAIN_MENU.
    void ShowIntent();
    void DontLikeGame();
    /// Whether the next LOAD asks for a rating: "level" at least 3, never answered, and more
    /// than one win since the last failure.
    bool ShowIntentSituation() const;

    /// The name text announced for each state; DAILY_REWARD and LEVEL_DESIGN have none.
    static const std::map<AppState, std::string>& AppStates();

protected:
    void Initialize() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine StartAfter(float seconds, std::function<void()> action);
    void SubscribeRatingHandlers();
    void OnLevelLoad(AppState state);
    void OnWin(AppState state);
    void OnFaild(AppState state);
    void ManageShowIntent();
    std::string ExecuteIntent();

    /// The rating handlers; subscribed at the first run, after every component built with
    /// the scene, so the prompt's check hears LOAD after the level builder's MAIN_MENU.
    Subscriptions _ratingSubs;
    bool _ratingReady = false;

    std::vector<AppState> _stateMemory;
    std::unique_ptr<GameState> _gameState;
};

}  // namespace tuvelo
