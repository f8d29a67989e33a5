/*
 * Drives the application state: a change is remembered, stored, raised through OnStateChange and
 * then announced on the message bus as a name text. The manager also listens to its own event to
 * count wins, zero them on FAILD and, on LOAD, move on to FEEDBACK when the rating prompt is due.
 * Either answer to the prompt is recorded in the game state before MAIN_MENU follows. Initialize
 * has to run first, because it creates the game state that the prompt check dereferences.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cassert>

#include "core/BroadCast.h"
#include "core/Callbacks.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/services/Analytics.h"

namespace tuvelo {

Event<AppState> GameManager::OnStateChange;
static StaticReset gReset{[] { GameManager::OnStateChange.Clear(); }};

const std::map<AppState, std::string>& GameManager::AppStates() {
    static const std::map<AppState, std::string> names{
        {AppState::LOAD, "load"},
        {AppState::ERROR, "error"},
        {AppState::SETTINGS, "settings"},
        {AppState::INTERSTITIAL, "interstitial"},
        {AppState::PAUSE, "pause"},
        {AppState::PLAY, "play"},
        {AppState::TUTORIAL, "tutorial"},
        {AppState::WIN, "win"},
        {AppState::END_MENU, "end menu"},
        {AppState::BEYOND_LIMITS, "beyond limit"},
        {AppState::FAILD, "failed"},
        {AppState::MAIN_MENU, "main menu"},
        {AppState::CHANGE_SKIN, "change skin"},
        {AppState::CHEST_ROOM, "chest room"},
        {AppState::GALLERY, "gallery"},
        {AppState::SHOP, "shop"},
        {AppState::GDPR, "gdpr"},
        {AppState::FEEDBACK, "feedback"},
    };
    return names;
}

void GameManager::Initialize() {
    if (analytics)
        analytics->Initialize();
    _stateMemory.clear();
    assert(!dataFolder.empty() && "the scene assembly sets the data folder before Awake");
    _gameState = std::make_unique<GameState>(GameState::LoadOrCreate(dataFolder));
    Time& time = GetScene().GetTime();
    time.targetFrameRate = 300;
    time.vSyncCount = 0;
    winCounter = 0;
}

// The first enabling comes before Start, while _ratingReady is still false, so nothing is
// subscribed yet. A later enabling restores the handlers that OnDisable dropped.
void GameManager::OnEnable() {
    if (_ratingReady)
        SubscribeRatingHandlers();
}

void GameManager::Start() {
    _ratingReady = true;
    // Subscribed before the change below, so that this very first LOAD already reaches
    // OnLevelLoad.
    SubscribeRatingHandlers();
    ChangeStateTo(AppState::LOAD);
}

void GameManager::OnDisable() {
    _ratingSubs.Clear();
}

void GameManager::SubscribeRatingHandlers() {
    // Clearing first keeps one subscription per handler however often this runs; a doubled OnWin
    // would count each win twice.
    _ratingSubs.Clear();
    _ratingSubs += OnStateChange.Subscribe(this, &GameManager::OnLevelLoad);
    _ratingSubs += OnStateChange.Subscribe(this, &GameManager::OnWin);
    _ratingSubs += OnStateChange.Subscribe(this, &GameManager::OnFaild);
}

void GameManager::OnLevelLoad(AppState state) {
    if (state == AppState::LOAD)
        ManageShowIntent();
}

void GameManager::OnWin(AppState state) {
    // Every match ends in WIN, whoever leads: only the human's wins count.
    if (state == AppState::WIN && (!humanWon || humanWon()))
        ++winCounter;
}

void GameManager::OnFaild(AppState state) {
    if (state == AppState::FAILD)
        winCounter = 0;
}

// With level 3 and no earlier answer, two wins give true and one win gives false. Without a
// notepad the level counts as 0, so the prompt stays away.
bool GameManager::ShowIntentSituation() const {
    const int level = infoCenter != nullptr ? infoCenter->GetMessageInt("level", 0) : 0;
    return level >= 3 && !_gameState->CommentIntentShow && winCounter > 1;
}

void GameManager::ManageShowIntent() {
    if (ShowIntentSituation())
        ChangeStateTo(AppState::FEEDBACK);
}

void GameManager::ShowIntent() {
    Log::Info("******* ShowIntent ");
    const std::string failure = ExecuteIntent();
    if (!failure.empty())
        Log::Error(">>>>>> Error: " + failure + " ");
    // Remembered even when the page did not open: the player answered, and asking again on
    // every load would punish them for a missing store.
    _gameState->OnCommentIntentShowed();
    ChangeStateTo(AppState::MAIN_MENU);
}

// Answers a failure text; ShowIntent takes an empty one as success.
std::string GameManager::ExecuteIntent() {
    Log::Info("***** Execute Intent");
    if (storePage == nullptr)
        return "the store page is not configured";
    return Utilities::OpenStorePage(*storePage);
}

void GameManager::DontLikeGame() {
    _gameState->OnCommentIntentShowed();
    ChangeStateTo(AppState::MAIN_MENU);
}

void GameManager::ChangeStateTo(AppState appState) {
    // The old state is stored before it is overwritten. The first LOAD from Start therefore stores
    // the initial LOAD, and a following MAIN_MENU stores LOAD again.
    _stateMemory.push_back(State);
    State = appState;
    ExecuteActionIfNotNull(OnStateChange, appState, DebugCode{""});
    // The lookup uses the parameter, since a handler may have changed State by now. A nested
    // change also sends its report first: when LOAD leads to FEEDBACK, the bus hears "feedback"
    // before "load".
    const auto& names = AppStates();
    if (auto it = names.find(appState); it != names.end()) {
        BroadCast::BroadcastMessage("change state report", it->second);
    } else {
        Log::ErrorInEditor("'" + EnumName(appState) + "' Not Found!!!");
    }
}

bool GameManager::IsGameInOneOf(std::initializer_list<AppState> states) const {
    return std::find(states.begin(), states.end(), State) != states.end();
}

bool GameManager::IsGameInOneOf(const std::vector<AppState>& states) const {
    return std::find(states.begin(), states.end(), State) != states.end();
}

AppState GameManager::LastState() const {
    // Before the first change there is nothing to look back on, so the current state is returned.
    return _stateMemory.empty() ? State : _stateMemory.back();
}

void GameManager::ExecuteAfter(float seconds, std::function<void()> action) {
    StartRoutine(StartAfter(seconds, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine frame during the wait; a
// reference could dangle once ExecuteAfter has returned.
Routine GameManager::StartAfter(float seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    if (action)
        action();
}

}  // namespace tuvelo
