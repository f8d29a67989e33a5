/*
 * Settles how the match ended when the screen opens, shows the result and then moves on by a timed
 * routine. OnEnable stores the result in _playerWin before it starts WaitAndEnd, which reads that
 * field twice: for the sound and for the next state. The pop and the fade of the sad face share
 * one tween handle.
 */
#include "screens/endlevel/WinUI.h"

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/players/Score.h"
#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/endlevel/MatchOutcome.h"

namespace tuvelo {
namespace {
constexpr const char* kPlayerScore = "player score";
constexpr const char* kOpponentScore = "ai score";

// Looks a score up by its ID; a missing one gives 0, so two missing scores compare as a draw.
int Points(const char* scoreID) {
    for (const auto& [id, score] : Score::Scores()) {
        if (id == scoreID)
            return score->Value;
    }
    return 0;
}
}  // namespace

void WinUI::OnEnable() {
    const GameManager* manager = GameManager::Instance();
    const bool afterTutorial = manager != nullptr && !manager->StateMemory().empty() &&
                               manager->LastState() == AppState::TUTORIAL;
    // For example 3 against 5 gives RivalWon and 4 against 4 gives Draw, unless outcome is set and
    // replaces the result.
    MatchEnd end = Points(kPlayerScore) > Points(kOpponentScore)   ? MatchEnd::Won
                   : Points(kPlayerScore) < Points(kOpponentScore) ? MatchEnd::RivalWon
                                                                   : MatchEnd::Draw;
    if (outcome != nullptr)
        end = outcome->Settle();
    // After a tutorial this is true whatever the scores say, so confetti and END_MENU follow even
    // at 3 against 5.
    _playerWin = afterTutorial || MatchOutcome::IsWin(end);
    if (_playerWin) {
        BroadCast::BroadcastMessage("play confetti", "");
    } else {
        ShowSadFace();
    }
    ShowTexts(afterTutorial, end);
    StartRoutine(WaitAndEnd());
}

void WinUI::ShowSadFace() {
    if (failedEmoji == nullptr)
        return;
    // _faceTween holds either the pop or the fade that follows it, so this one call stops
    // whichever is running before a new pop starts.
    _faceTween.Kill();
    Graphic* face = failedEmoji;
    // Opaque again: the fade of the last lost match left it clear.
    face->color.a = 1;
    Transform& t = face->GetTransform();
    t.SetLocalScale(Vector3::Zero());
    _faceTween = TransformTweens::Scale(Tweens(), t, 1.0f, kFaceSeconds)
                     .SetEase(Ease::OutElastic)
                     .SetOwner(this)
                     .OnComplete([this, face] {
                         _faceTween =
                             UiTweens::Fade(Tweens(), *face, 0.0f, kFaceSeconds).SetOwner(this);
                     });
}

void WinUI::ShowTexts(bool afterTutorial, MatchEnd end) {
    if (title != nullptr) {
        switch (end) {
            case MatchEnd::Won:
                title->text = wonTitle;
                break;
            case MatchEnd::RivalWon:
                title->text = lostTitle;
                break;
            case MatchEnd::Draw:
                title->text = drawTitle;
                break;
            case MatchEnd::GaveUp:
                title->text = gaveUpTitle;
                break;
            case MatchEnd::OutOfTime:
                title->text = outOfTimeTitle;
                break;
        }
        // Comes after the switch because it replaces the title chosen there; the scores below stay
        // as they are.
        if (afterTutorial)
            title->text = tutorialTitle;
    }
    if (scores != nullptr) {
        scores->text = "You " + std::to_string(Points(kPlayerScore)) + "  \u00b7  " +
                       std::to_string(Points(kOpponentScore)) + " Rival";
    }
}

Routine WinUI::WaitAndEnd() {
    co_await WaitForSeconds(kSoundDelay);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(_playerWin ? "Win" : "timeout");
    // Counted from the end of the first wait, so the state changes 2.5 s after the screen opens.
    co_await WaitForSeconds(kEndMenuDelay);
    // Only a win goes on to the next level; any other end offers the lost-level choices.
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(_playerWin ? AppState::END_MENU : AppState::BEYOND_LIMITS);
}

}  // namespace tuvelo
