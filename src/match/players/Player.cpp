/*
 * Carries a participant's words from holder to score: Submit takes the held word, awards its
 * points, records it, announces it and empties the holder. Each generated field replaces
 * `charList`, and Add takes tiles out again as words are completed. A personal player also records
 * words that arrive by broadcast. The subscriptions last from OnEnable to OnDisable.
 */
#include "match/players/Player.h"

#include <algorithm>
#include <limits>

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/field/Generator.h"
#include "match/holder/Holder.h"
#include "match/players/Score.h"
#include "platform/Log.h"

namespace tuvelo {

Event<const std::string&> Player::submit;

int Player::GetFibonacci(int n) {
    // Iterative, with the recursion's values (1, 2, 3, 5, ...), and kept within 32 bits: the
    // plain recursion never ends for a negative n and overflows past n = 44.
    if (n <= 0)
        return 1;
    std::int64_t previous = 1, current = 2;
    for (int i = 1; i < n; ++i) {
        const std::int64_t next = previous + current;
        previous = current;
        // Capping each term keeps the next sum within 64 bits however long the loop runs. For n =
        // 4 `current` goes 2, 3, 5, 8.
        current = std::min<std::int64_t>(next, std::numeric_limits<int>::max());
    }
    return static_cast<int>(current);
}

int Player::CalculateScore(const std::vector<std::string>& word) {
    // Three tiles give 5 * 10 = 50 points, four give 80, and an empty word still gives 10. The
    // product is taken in 64 bits because ten times a capped term does not fit an int.
    const std::int64_t points = std::int64_t{GetFibonacci(static_cast<int>(word.size()))} * 10;
    return static_cast<int>(std::min<std::int64_t>(points, std::numeric_limits<int>::max()));
}

void Player::Add(const std::vector<std::string>& word) {
    // Removes one entry per tile, so other entries with the same ID stay. An ID not in the list is
    // passed over, and the word is recorded all the same.
    for (const std::string& tileID : word) {
        auto it = std::find(charList.begin(), charList.end(), tileID);
        if (it != charList.end())
            charList.erase(it);
    }
    completedWords.push_back(word);
}

void Player::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &Player::HandleNews);
    _subs += GameManager::OnStateChange.Subscribe([this](AppState s) { HandleNewState(s); });
    _subs += Generator::OnGenerated.Subscribe(
        [this](const std::vector<std::string>& ids) { HandleLevelGeneration(ids); });
}

void Player::OnDisable() {
    _subs.Clear();
}

// Looks up only what is still null, so a display or holder registered late is found by a later
// call.
void Player::Resolve() {
    if (_score == nullptr)
        _score = tuvelo::Score::Get(scoreID);
    if (_holder == nullptr)
        _holder = Holder::Get(holderID);
}

void Player::Submit() {
    Resolve();
    if (_holder == nullptr) {
        Log::Error("Player '" + id + "': no holder has the ID '" + holderID + "'");
        return;
    }
    if (_score == nullptr)
        return;  // Score::Get said which ID is missing
    // A copy of the word, so it outlives ClearBox. The holder is emptied last, which lets
    // listeners of `submit` still find the word in it.
    const std::vector<std::string> word = _holder->GetCurrentWord();
    _score->AddScore(CalculateScore(word));
    // A submitted word is a completed word: the opponent's lead rule counts them.
    Add(word);
    submit.Raise(holderID);
    _holder->ClearBox();
}

void Player::HandleNews(const Message& message) {
    if (!personalPlayer || message.Title() != "executive" || message.Description() != "add score")
        return;
    // Content of another type is ignored. The word is recorded before HandleChoose, so an override
    // already sees it in `completedWords`.
    if (const auto* word = message.Content().As<std::vector<std::string>>()) {
        Add(*word);
        HandleChoose();
    }
}

void Player::HandleNewState(AppState state) {
    Resolve();
    if (state == AppState::LOAD) {
        score = 0;
        completedWords.clear();
        if (notepad != nullptr)
            notepad->Add("level score", "0", false);
    } else if (state == AppState::WIN && personalPlayer) {
        if (notepad != nullptr)
            notepad->Add("level score", std::to_string(score), false);
    }
}

}  // namespace tuvelo
