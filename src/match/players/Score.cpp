/*
 * Keeps the score displays in one shared list by ID and animates their awards. AddScore changes
 * Value at once while a tween moves the shown number after it, so comparisons such as GetWinnerID
 * never wait for the animation. State changes reset, show, hide or fade a display. Awards on
 * displays other than the opponent's also start a timed ladder, whose steps raise AddScoreEffect
 * and set off sparkles, sound, vibration and confetti.
 */
#include "match/players/Score.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "effects/Effect.h"
#include "match/players/MatchStart.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

Event<> Score::OnAddScore;
Event<int> Score::AddScoreEffect;

namespace {

constexpr const char* kOpponentScore = "ai score";
constexpr const char* kPlayerScore = "player score";

// Built on first use, so it exists whenever a caller needs it. A vector rather than a map, because
// registration order decides ties.
std::vector<std::pair<std::string, Score*>>& Registry() {
    static std::vector<std::pair<std::string, Score*>> scores;
    return scores;
}

const StaticReset registryReset{[] { Registry().clear(); }};

/// The ladder's calls, in seconds after the award, for the points of one award.
std::vector<float> LadderTimes(int points) {
    // The limits match Player::CalculateScore: a word of three tiles earns 50 and no step, four
    // tiles 80 and one, five 130 and two, six 210 and three, and longer words get all four.
    if (points <= 50)
        return {};
    if (points <= 80)
        return {0.0f};
    if (points <= 130)
        return {0.0f, 0.5f};
    if (points <= 210)
        return {0.0f, 0.5f, 1.0f};
    return {0.0f, 0.5f, 1.0f, 1.5f};
}

}  // namespace

Score* Score::Get(const std::string& scoreID) {
    for (auto& [key, score] : Registry()) {
        if (key == scoreID)
            return score;
    }
    Log::Error("Score: no display has the ID '" + scoreID + "'");
    return nullptr;
}

std::string Score::GetWinnerID() {
    // Starts below zero so that a display with 0 points can lead. The strict comparison keeps the
    // earlier display on a tie: with 80 and 80 the first one wins.
    int best = -10;
    std::string winner;
    for (const auto& [key, score] : Registry()) {
        if (score->Value > best) {
            best = score->Value;
            winner = key;
        }
    }
    return winner;
}

const std::vector<std::pair<std::string, Score*>>& Score::Scores() {
    return Registry();
}

void Score::Awake() {
    if (canvasGroup == nullptr)
        canvasGroup = Object().GetComponentInChildren<CanvasGroup>(true);
    auto& scores = Registry();
    auto it = std::find_if(scores.begin(), scores.end(), [&](auto& e) { return e.first == id; });
    if (it != scores.end()) {
        // Only the pointer changes, so the ID keeps its place in the order that decides ties.
        it->second = this;  // the newer display takes the older one's place
    } else {
        scores.emplace_back(id, this);
    }
}

void Score::OnDestroy() {
    auto& scores = Registry();
    // Matches by pointer, not by ID: if a newer display has taken over the entry, destroying the
    // older one must leave it registered.
    std::erase_if(scores, [this](auto& e) { return e.second == this; });
}

void Score::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &Score::HandleNewState);
    ClearText();
    Value = 0;
}

void Score::OnDisable() {
    _subs.Clear();
}

void Score::HandleNewState(AppState state) {
    switch (state) {
        case AppState::PLAY:
            // A resumed match keeps its points; only a new one starts from 0.
            if (IsMatchStart()) {
                ActiveScore();
            } else {
                ShowCanvas(true);
            }
            break;
        case AppState::WIN:
            InvisibleCanvasGroup();
            break;
        case AppState::TUTORIAL:
            // The tutorial shows just the player's display, started from 0; the others are hidden.
            if (id == kPlayerScore) {
                ActiveScore();
            } else {
                ShowCanvas(false);
            }
            break;
        default:
            // Hiding leaves Value alone, so a match resumed after a pause shows its points again.
            ShowCanvas(false);
            break;
    }
}

void Score::AddScore(int newGainedScore) {
    // The count starts from the full earlier total, even if the last count-up was cut short.
    // Interrupted at 70 on the way from 50 to 130, an award of 80 counts from 130 to 210.
    _currentScore = Value;
    Value += newGainedScore;

    _addScoreTween.Kill();
    _addScoreTween = Tweens()
                         .FromTo<int>([this](int n) { SetText(n); }, _currentScore, Value, duration)
                         .SetEase(Ease::Linear)
                         .SetOwner(this);

    // Must come before `rest` is read: ending the old shake puts the resting scale back, and
    // otherwise a distorted scale would be stored as the new rest.
    _textPunch.Kill();
    if (text != nullptr) {
        Transform& t = text->GetTransform();
        const Vector3 rest = t.LocalScale();
        // A shake cut short by the next award would leave the number out of shape.
        _textPunch = TransformTweens::ShakeScale(Tweens(), t, duration, 0.7f, 40, 90, true)
                         .SetOwner(this)
                         .OnKill([&t, rest] { t.SetLocalScale(rest); });
    }

    SetupEffect(newGainedScore);
    // Raised last, so listeners find Value already at the new total, though the text is still
    // counting.
    OnAddScore.Raise();
}

void Score::ActiveScore() {
    Value = 0;
    ClearText();
    ShowCanvas(true);
}

void Score::InvisibleCanvasGroup() {
    _canvasGroupTween.Kill();
    // Without a group there is nothing to fade, so the display is hidden at once.
    if (canvasGroup == nullptr) {
        ShowCanvas(false);
        return;
    }
    _canvasGroupTween = UiTweens::Fade(Tweens(), *canvasGroup, 0.0f, 1.0f)
                            .SetEase(Ease::InOutSine)
                            .SetOwner(this)
                            .OnComplete([this] {
                                // ShowCanvas only switches the canvas on or off, so without this
                                // the next match would show a fully transparent display.
                                canvasGroup->alpha = 1;
                                ShowCanvas(false);
                            });
}

void Score::SetText(int number) {
    // Runs at each step of the count-up, so CurrentScore follows the number on screen rather than
    // Value.
    _currentScore = number;
    if (text != nullptr)
        text->text = std::to_string(number);
}

void Score::ClearText() {
    if (text != nullptr)
        text->text.clear();
}

void Score::ShowCanvas(bool show) {
    if (canvas != nullptr)
        canvas->SetActive(show);
}

void Score::SetupEffect(int points) {
    if (id == kOpponentScore)
        return;
    // Every award ends the ladder before it, even one that earns no step itself. The level
    // restarts at 0 because EffectCallback counts its own calls.
    _effectLevelTween.Kill();
    _currentEffectLevel = 0;
    _effectLevelTween = Tweens().Sequence().SetOwner(this);
    for (float at : LadderTimes(points)) {
        // An award of 130 calls back at 0 and 0.5 seconds, which become steps 1 and 2.
        _effectLevelTween.InsertCallback(at, [this] { EffectCallback(); });
    }
}

void Score::EffectCallback() {
    ++_currentEffectLevel;
    // Raised before the step's own effects. Step 4 has none here and only raises the event.
    AddScoreEffect.Raise(_currentEffectLevel);
    switch (_currentEffectLevel) {
        case 1:
            ScheduleSparkles("Get High Score Effect");
            Utilities::Vibrate(20);
            break;
        case 2:
            if (AudioManager* audio = AudioManager::Instance())
                audio->Play("firework");
            ScheduleSparkles("Get Higher Score Effect");
            Utilities::Vibrate(40);
            break;
        case 3:
            BroadCast::BroadcastMessage("play confetti", "");
            break;
        default:
            break;
    }
}

void Score::ScheduleSparkles(const char* effectID) {
    // Its own sequence: a later award cuts the ladder short but not sparkles already due.
    SequenceHandle sparkles = Tweens().Sequence().SetOwner(this);
    const int count = Random::Range(20, 30);
    // The callbacks run later, so each keeps its own copy of the string instead of the caller's
    // pointer.
    const std::string effect = effectID;
    for (int i = 0; i < count; ++i) {
        sparkles.InsertCallback(Random::Range(0.0f, 0.5f),
                                [effect] { Effect::Play(effect, true); });
    }
}

}  // namespace tuvelo
