/*
 * Decides how a match ended from two events heard during play and the two scores at its end. The
 * listeners only raise flags; Settle weighs them against the scores and leaves the reason in the
 * notepad. LOAD clears the flags, so Settle has to run before the next field loads.
 */
#include "screens/endlevel/MatchOutcome.h"

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/players/Score.h"
#include "match/submission/AlertWarn.h"

namespace tuvelo {
namespace {
// A score that is not found counts as 0.
int Points(const char* scoreID) {
    const Score* score = Score::Get(scoreID);
    return score != nullptr ? score->Value : 0;
}
}  // namespace

void MatchOutcome::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &MatchOutcome::HandleNewState);
    _subs += CantSolveButton::OnGaveUp.Subscribe([this] { _gaveUp = true; });
    _subs += AlertWarn::OnTimeOut.Subscribe([this] { _timedOut = true; });
}

void MatchOutcome::OnDisable() {
    _subs.Clear();
}

void MatchOutcome::HandleNewState(AppState state) {
    // A new field is a new match; a pause and its continue are the same one.
    if (state == AppState::LOAD) {
        _gaveUp = false;
        _timedOut = false;
    }
}

std::string MatchOutcome::ReasonText(MatchEnd end) {
    switch (end) {
        case MatchEnd::RivalWon:
            return kRivalWon;
        case MatchEnd::Draw:
            return kDraw;
        case MatchEnd::GaveUp:
            return kGaveUp;
        case MatchEnd::OutOfTime:
            return kOutOfTime;
        case MatchEnd::Won:
            break;
    }
    return "";
}

MatchEnd MatchOutcome::Settle() {
    const GameManager* manager = GameManager::Instance();
    const bool afterTutorial = manager != nullptr && !manager->StateMemory().empty() &&
                               manager->LastState() == AppState::TUTORIAL;
    const int human = Points("player score");
    const int rival = Points("ai score");
    MatchEnd end = MatchEnd::Won;
    // The order decides: a give-up outranks a lead, and a lead outranks the clock. After a
    // time-out, 5 to 3 is Won and 3 to 3 is OutOfTime; without one, 3 to 3 is Draw.
    if (afterTutorial)
        end = MatchEnd::Won;
    else if (_gaveUp)
        end = MatchEnd::GaveUp;
    else if (human > rival)
        end = MatchEnd::Won;
    else if (_timedOut)
        end = MatchEnd::OutOfTime;
    else
        end = human < rival ? MatchEnd::RivalWon : MatchEnd::Draw;
    // A win writes the empty text, which replaces the reason of an earlier match.
    if (notepad != nullptr)
        notepad->Add("faild reason", ReasonText(end), true);
    return end;
}

}  // namespace tuvelo
