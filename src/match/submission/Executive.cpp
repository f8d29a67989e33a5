#include "match/submission/Executive.h"

#include <vector>

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/players/Score.h"
#include "match/tiles/Tile.h"
#include "match/words/WordsHeap.h"
#include "platform/Scene.h"

namespace tuvelo {

Event<bool> Executive::AlertStateChange;

bool Executive::CheckTrueWordExistence(std::span<const std::string> list) {
    return HelpController::GetTrueCombinationWith(list, 0, false) != nullptr;
}

void Executive::OnEnable() {
    auto check = [this](const std::string& holderID) { HandleWordChanges(holderID); };
    _subs += Holder::Add.Subscribe(check);
    _subs += Holder::Delete.Subscribe(check);
    _subs += Score::OnAddScore.Subscribe(this, &Executive::HandleAddScore);
    _subs += GameManager::OnStateChange.Subscribe(this, &Executive::HandleNewState);
}

void Executive::OnDisable() {
    _subs.Clear();
}

void Executive::Update() {
    CheckActivity();
}

void Executive::NoteActivity() {
    _lastActivityTime = GetScene().GetTime().time;
}

void Executive::HandleWordChanges(const std::string& holderID) {
    NoteActivity();
    StartRoutine(WaitAndContinue(holderID));
}

Routine Executive::WaitAndContinue(std::string holderID) {
    // The frame's other changes land first, so every check sees the holder's final content.
    co_await WaitForEndOfFrame();
    const Holder* holder = Holder::Get(holderID);
    if (holder == nullptr)
        co_return;
    const WordsHeap* words = WordsHeap::Instance();
    const bool trueWord = words != nullptr && words->IsTrueWord(holder->GetCurrentWord());
    BroadCast::BroadcastMessage("executive", trueWord ? "true word" : "false word",
                                MessageContent::Text(holderID));
}

void Executive::HandleNewState(AppState state) {
    if (state == AppState::PLAY) {
        NoteActivity();
    } else if (_alertActivated) {
        // The countdown belongs to play: leaving it switches the alert off, so its time-out
        // cannot end a match from the pause screen, the end menu or the next level.
        _alertActivated = false;
        AlertStateChange.Raise(false);
    }
}

void Executive::CheckActivity() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsGameIn(AppState::PLAY))
        return;
    if (GetScene().GetTime().time - _lastActivityTime <= allowedNoActiveDuration) {
        if (_alertActivated) {
            _alertActivated = false;
            AlertStateChange.Raise(false);
        }
    } else if (!_alertActivated) {
        _alertActivated = true;
        AlertStateChange.Raise(true);
    }
}

void Executive::HandleAddScore() {
    NoteActivity();
    StartRoutine(WaitAndCheckPossibleWords());
}

Routine Executive::WaitAndCheckPossibleWords() {
    co_await WaitForSeconds(0.5f);
    CheckWordsPossibilities();
}

void Executive::CheckWordsPossibilities() {
    std::vector<Tile*> field;
    for (Tile* tile : Tile::GetCurrentActiveTiles()) {
        if (!tile->InList())
            field.push_back(tile);
    }
    const std::vector<std::string> ids = Tile::ExtractIDs(field);
    GameManager* manager = GameManager::Instance();
    // Only a match in play (or the tutorial's, which ends this way) ends here: a check that
    // resumes after the match already ended must not win it a second time.
    if (manager == nullptr || !manager->IsGameInOneOf({AppState::PLAY, AppState::TUTORIAL}))
        return;
    if (!CheckTrueWordExistence(ids))
        manager->ChangeStateTo(AppState::WIN);
}

}  // namespace tuvelo
