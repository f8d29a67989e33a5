#pragma once

#include <string>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Notepad;

/// How a match ended, as the screens after it tell it.
enum class MatchEnd { Won, RivalWon, Draw, GaveUp, OutOfTime };

/// Knows how the last match ended: it hears the give-up and the clock running out while the
/// match is on, and the scores settle the rest. A match is won only when the human leads at
/// the end (or it was the tutorial); a draw, a give-up and the clock are not wins.
class MatchOutcome : public Component {
public:
    /// Where the reason of a match not won is written ("faild reason"); not owned.
    Notepad* notepad = nullptr;

    /// The "faild reason" of each end that is not a win.
    static constexpr const char* kRivalWon = "Rival Won";
    static constexpr const char* kDraw = "Draw";
    static constexpr const char* kGaveUp = "Gave Up";
    static constexpr const char* kOutOfTime = "Out Of Time";

    /// The end of the match that just stopped, from what was heard and the two scores; writes
    /// "faild reason" (empty for a win). Called by the win screen when it opens.
    MatchEnd Settle();
    static bool IsWin(MatchEnd end) { return end == MatchEnd::Won; }
    /// The note's text for an end; empty for a win.
    static std::string ReasonText(MatchEnd end);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNewState(AppState state);

    /// A give-up or a time-out heard during this match.
    bool _gaveUp = false;
    bool _timedOut = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
