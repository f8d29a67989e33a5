#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/utilities/Range.h"
#include "match/opponent/OpponentContent.h"
#include "match/players/Player.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/input/Key.h"

namespace tuvelo {

/// The computer opponent: a player with its own holder and score display, driven by timed
/// turns. Each turn it thinks for a while, asks the word search for a word of a random length
/// that the field can form, takes that word's tiles one by one into its holder and, two
/// seconds later, submits. It stops playing while it is two or more words ahead.
class AIPlayer : public Player {
public:
    /// Raised with the opponent's ID and "think", "placing" or "failed".
    static Event<const std::string&, const std::string&> OnAIPlayerStateChange;

    /// Tiles of the word to look for (truncated draw).
    Range wordNumberRange;
    /// Seconds of thinking before each turn.
    Range timePeriodRange;
    /// Seconds before each single tile is taken.
    Range findWordRange;
    /// The human player, found by the tag "Player" when the opponent is created.
    Player* player = nullptr;
    /// Starts one turn at once (development aid).
    Key playKeyCode = Key::None;
    /// The three ranges by band of levels; when set, each match takes those of the "level"
    /// note (read from `notepad`) as it starts, the ranges above standing below the first.
    std::vector<OpponentBand> bands;
    OpponentRanges defaultRanges;

    static constexpr float kSubmitDelay = 2.0f;

    /// The turn loop, started each time the application enters PLAY.
    Routine WaitAndChoose();
    /// Raises "placing" after `duration` seconds.
    void AnnouncePlacing(float duration);
    /// One turn: find a word, take its tiles, then submit or give them back.
    Routine Choose();
    /// Takes the word's tiles one by one; `ChoosingCharsComplete` tells whether all were found.
    Routine ChooseChars(std::string word);
    Routine WaitAndSubmit();
    /// Development aid: logs a word the field can form.
    void GetAWord();

    // Kept for the editor; no turn uses them.
    std::vector<std::string> GetATrueOrder(const std::vector<std::string>& listed);
    std::vector<std::vector<std::string>> GetPossibilities(const std::vector<std::string>& listed,
                                                           int count);
    /// Each ID repeated by its count, in the given order; counts of 0 or less are skipped.
    static std::vector<std::string> GenerateList(
        const std::vector<std::pair<std::string, int>>& dictionary);

    bool InPlay() const { return _inPlay; }
    bool ChoosingCharsComplete() const { return _choosingCharsComplete; }
    /// Whether the turn loop is running (thinking or waiting for its turn).
    bool IsLoopRunning() const { return _loop.IsRunning(); }
    /// Whether any turn is running.
    bool IsTurnRunning() const;

protected:
    void Awake() override;
    void Update() override;
    void HandleNewState(AppState state) override;

private:
    Routine WaitAndAnnounce(float duration);
    void TakeRangesOfTheLevel();
    void StopPlaying();

    bool _inPlay = false;
    bool _choosingCharsComplete = false;
    RoutineHandle _loop;
    RoutineHandle _loopTurn;
    RoutineHandle _announce;
    /// Every turn started, by the loop or by the development key.
    std::vector<RoutineHandle> _turns;
};

}  // namespace tuvelo
