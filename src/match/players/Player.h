#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/Message.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Holder;
class Notepad;
class Score;

/// One participant of a match, the human or the computer opponent: knows its holder and its
/// score display, turns a submitted word into points and announces the submission, so that
/// the word's tiles leave the field.
class Player : public Component {
public:
    /// Raised by every `Submit` with the submitting player's holder ID.
    static Event<const std::string&> submit;

    /// "Personal Player" for the human.
    std::string id;
    /// "player score" or "ai score".
    std::string scoreID;
    /// "player holder" or "ai holder".
    std::string holderID;
    /// Where the "level score" note is written; not owned.
    Notepad* notepad = nullptr;
    /// The tile IDs of the current field, one entry per tile.
    std::vector<std::string> charList;
    /// Reset at every load; the match's points live in the score display.
    int score = 0;
    std::vector<std::vector<std::string>> completedWords;
    bool personalPlayer = true;

    /// Scores whatever the holder holds (the caller checked the word), announces it and
    /// empties the holder.
    void Submit();
    /// 10 × the Fibonacci number of the word's length.
    static int CalculateScore(const std::vector<std::string>& word);
    /// 1, 2, 3, 5, 8, ... for 0, 1, 2, 3, 4, ...
    static int GetFibonacci(int n);
    /// Takes the word's tiles out of `charList` and keeps the word.
    void Add(const std::vector<std::string>& word);
    void SetChars(const std::vector<std::string>& chars) { charList = chars; }
    void HandleLevelGeneration(const std::vector<std::string>& charsList) { charList = charsList; }

    const std::string& PlayerName() const { return id; }
    int Score() const { return score; }
    int CompletedWordsCount() const { return static_cast<int>(completedWords.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void HandleNewState(AppState state);
    virtual void HandleChoose() {}
    void HandleNews(const Message& message);

    Holder* _holder = nullptr;
    tuvelo::Score* _score = nullptr;

private:
    void Resolve();

    Subscriptions _subs;
};

}  // namespace tuvelo
