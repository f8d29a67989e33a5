/*
 * Plays the opponent's turns as nested routines. The loop announces that it thinks, waits, starts
 * a turn and waits for that turn to end; the turn finds a word, takes its tiles and then either
 * submits or empties the holder. Entering PLAY replaces the loop, LOAD stops everything, and other
 * states only clear _inPlay, which the loop checks before and after thinking. A turn already under
 * way does not check it and runs on.
 */
#include "match/opponent/AIPlayer.h"

#include <algorithm>

#include "core/notepad/Notepad.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"

namespace tuvelo {

Event<const std::string&, const std::string&> AIPlayer::OnAIPlayerStateChange;

namespace {

const StaticReset opponentReset{[] { AIPlayer::OnAIPlayerStateChange.Clear(); }};

// Cuts a word into tile IDs at the dots: "a.b" gives "a" and "b". An empty word gives one empty
// ID, so Choose rules that case out beforehand.
std::vector<std::string> Split(const std::string& word) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= word.size()) {
        const std::size_t dot = word.find('.', start);
        const std::size_t end = dot == std::string::npos ? word.size() : dot;
        ids.push_back(word.substr(start, end - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return ids;
}

}  // namespace

void AIPlayer::Awake() {
    Player::Awake();
    if (GameObject* human = GetScene().FindWithTag("Player")) {
        player = human->GetComponent<Player>();
    }
    personalPlayer = false;
}

void AIPlayer::HandleNewState(AppState state) {
    Player::HandleNewState(state);
    // Must be set before the loop is started below, because the loop ends at once when it finds
    // the flag false.
    _inPlay = state == AppState::PLAY;
    if (state == AppState::LOAD) {
        // Nothing of the last match may reach into the next level's field.
        StopPlaying();
    } else if (state == AppState::PLAY) {
        TakeRangesOfTheLevel();
        // One loop at a time: a quick pause and resume must not leave the old one running.
        StopRoutine(_loop);
        StopRoutine(_announce);
        _loop = StartRoutine(WaitAndChoose());
    }
}

void AIPlayer::TakeRangesOfTheLevel() {
    if (bands.empty() || notepad == nullptr)
        return;
    const OpponentRanges r =
        OpponentContent::RangesFor(defaultRanges, bands, notepad->GetMessageInt("level", 0));
    wordNumberRange = r.wordNumberRange;
    timePeriodRange = r.timePeriodRange;
    findWordRange = r.findWordRange;
}

void AIPlayer::StopPlaying() {
    StopRoutine(_loop);
    StopRoutine(_announce);
    // This also stops the loop's current turn, since every turn the loop starts is entered in this
    // list.
    for (const RoutineHandle& turn : _turns)
        StopRoutine(turn);
    _turns.clear();
}

bool AIPlayer::IsTurnRunning() const {
    return std::any_of(_turns.begin(), _turns.end(),
                       [](const RoutineHandle& turn) { return turn.IsRunning(); });
}

Routine AIPlayer::WaitAndChoose() {
    // A loop that replaces another lets the turn that one started finish first.
    if (_loopTurn.IsRunning())
        co_await WaitForRoutine(_loopTurn);
    while (true) {
        if (!_inPlay)
            co_return;
        // With 3 words for the human, the opponent goes on at 4 (4 < 4 is false) and stops at 5 (4
        // < 5). The loop ends here rather than pausing; the next entry into PLAY starts a new one.
        if (player != nullptr && player->CompletedWordsCount() + 1 < CompletedWordsCount()) {
            co_return;
        }
        const float thinking = timePeriodRange.GenerateRandom();
        OnAIPlayerStateChange.Raise(id, "think");
        // Announced one second before the thinking ends: after 4 seconds when thinking takes 5.
        AnnouncePlacing(thinking - 1.0f);
        co_await WaitForSeconds(thinking);
        if (!_inPlay)
            co_return;
        // Kept in a member so that a loop replacing this one can wait for the same turn. Finished
        // turns are dropped from the list first, which keeps it from growing through the match.
        _loopTurn = StartRoutine(Choose());
        std::erase_if(_turns, [](const RoutineHandle& turn) { return !turn.IsRunning(); });
        _turns.push_back(_loopTurn);
        co_await WaitForRoutine(_loopTurn);
    }
}

void AIPlayer::AnnouncePlacing(float duration) {
    if (IsActiveAndEnabled())
        _announce = StartRoutine(WaitAndAnnounce(duration));
}

Routine AIPlayer::WaitAndAnnounce(float duration) {
    co_await WaitForSeconds(duration);
    OnAIPlayerStateChange.Raise(id, "placing");
}

Routine AIPlayer::Choose() {
    const std::vector<std::string> ids = Tile::GetCurrentActiveTilesID();
    // The draw is truncated, so 5.8 asks for 5 tiles. If the field has fewer than that, the length
    // is drawn again from 3 up to the number of tiles: with 4 left, 3 or 4.
    int length = static_cast<int>(wordNumberRange.GenerateRandom());
    if (static_cast<int>(ids.size()) < length) {
        length = Random::Range(3, static_cast<int>(ids.size()) + 1);
    }
    const std::string word = HelpController::GetTrueWordWith(ids, length, true);
    if (word.empty()) {
        OnAIPlayerStateChange.Raise(id, "failed");
        Log::Info("word:  -- len: " + std::to_string(length));
        co_return;
    }
    Log::Info("word: " + word);
    co_await ChooseChars(word);
    if (_choosingCharsComplete) {
        co_await WaitAndSubmit();
    } else if (Holder* holder = Holder::Get(holderID)) {
        // A missing tile spoils the word, so those already taken are removed from the holder
        // before the turn ends.
        co_await holder->WaitAndRemoveAll();
    }
}

// The word is taken by value because the routine outlives the call and keeps its own copy across
// the waits. The result goes into a member, true until a tile is missing.
Routine AIPlayer::ChooseChars(std::string word) {
    _choosingCharsComplete = true;
    for (const std::string& tileID : Split(word)) {
        co_await WaitForSeconds(findWordRange.GenerateRandom());
        // Looked up after the wait, not before, because the field can change during those seconds.
        Tile* tile = Tile::GetTileByID(tileID);
        if (tile == nullptr) {
            // The human took it meanwhile, or it was never free.
            _choosingCharsComplete = false;
            co_return;
        }
        tile->Choose(holderID);
    }
}

Routine AIPlayer::WaitAndSubmit() {
    co_await WaitForSeconds(kSubmitDelay);
    Submit();
}

void AIPlayer::Update() {
    const Input* input = GetScene().GetSystem<Input>();
    if (input == nullptr)
        return;
    if (playKeyCode != Key::None && input->GetKeyDown(playKeyCode)) {
        // A turn started by key runs beside the loop, which does not wait for it; listing it here
        // lets StopPlaying reach it.
        std::erase_if(_turns, [](const RoutineHandle& turn) { return !turn.IsRunning(); });
        _turns.push_back(StartRoutine(Choose()));
    }
    if (input->GetMouseButton(1))
        GetAWord();
}

void AIPlayer::GetAWord() {
    const std::vector<std::string> ids = Tile::GetCurrentActiveTilesID();
    // The upper bound is exclusive and at least 8, so small fields try lengths 3 to 7, while 12
    // tiles allow up to 11.
    const int length = Random::Range(3, std::max(static_cast<int>(ids.size()), 8));
    Log::Info(">>> Word: " + HelpController::GetTrueWordWith(ids, length, true));
}

std::vector<std::string> AIPlayer::GetATrueOrder(const std::vector<std::string>& listed) {
    const WordsHeap* heap = WordsHeap::Instance();
    for (int length = 3; length <= static_cast<int>(listed.size()); ++length) {
        for (const std::vector<std::string>& candidate : GetPossibilities(listed, length)) {
            if (heap != nullptr && heap->IsTrueWord(candidate))
                return candidate;
        }
    }
    return {};
}

std::vector<std::vector<std::string>> AIPlayer::GetPossibilities(
    const std::vector<std::string>& /*listed*/, int /*count*/) {
    return {};
}

std::vector<std::string> AIPlayer::GenerateList(
    const std::vector<std::pair<std::string, int>>& dictionary) {
    std::vector<std::string> list;
    for (const auto& [tileID, count] : dictionary) {
        for (int i = 0; i < count; ++i)
            list.push_back(tileID);
    }
    return list;
}

}  // namespace tuvelo
