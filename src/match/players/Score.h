#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class GameObject;
class Text;

/// The on-screen score of one participant: counts up to each new total, shakes its number,
/// plays the reward ladder of long words for the human, and names the leader. Displays
/// register by ID when they are created, in that order (which decides ties).
class Score : public Component {
public:
    /// "player score" or "ai score"; set before the display is created.
    std::string id;
    /// Shown or hidden with the display.
    GameObject* canvas = nullptr;
    /// Shows the number; its transform is shaken with every award.
    Text* text = nullptr;
    /// Seconds of the count-up and of the shake.
    float duration = 2.0f;
    /// The participant's points in this match.
    int Value = 0;

    /// After every award.
    static Event<> OnAddScore;
    /// The reward step reached (1 to 4), at each step of the ladder.
    static Event<int> AddScoreEffect;

    /// The display registered under `scoreID`; none, with an error line, for an unknown ID.
    static Score* Get(const std::string& scoreID);
    /// The ID of the display with the most points (the first registered on equal points); ""
    /// without displays.
    static std::string GetWinnerID();
    /// Every display, in registration order.
    static const std::vector<std::pair<std::string, Score*>>& Scores();

    void AddScore(int newGainedScore);
    /// Back to 0, an empty number, shown.
    void ActiveScore();
    /// Fades the display out over 1 second and then hides it (ready at full opacity).
    void InvisibleCanvasGroup();

    const std::string& ID() const { return id; }
    /// The number shown while counting up.
    int CurrentScore() const { return _currentScore; }
    int CurrentEffectLevel() const { return _currentEffectLevel; }

    /// Fades the display; taken from the children when not set.
    CanvasGroup* canvasGroup = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleNewState(AppState state);
    void SetText(int number);
    void ClearText();
    void ShowCanvas(bool show);
    void SetupEffect(int points);
    void EffectCallback();
    void ScheduleSparkles(const char* effectID);

    int _currentScore = 0;
    int _currentEffectLevel = 0;
    TweenHandle _canvasGroupTween, _addScoreTween, _textPunch;
    SequenceHandle _effectLevelTween;
    Subscriptions _subs;
};

}  // namespace tuvelo
