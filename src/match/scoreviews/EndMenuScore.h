#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Notepad;
class RectTransform;
class Score;
class Text;
class Transform;

/// One participant's points on the end menu: flies in, counts up from 0 and crowns the winner.
/// The human's view pays the match points into "coins", once per activation.
class EndMenuScore : public Component {
public:
    /// Where the fly-in starts; a widget beside this one (same parent), read as its position.
    RectTransform* onAppearPosition = nullptr;
    /// The display it shows: "player score" or "ai score".
    std::string scoreID;
    /// The winner's crown; starts at scale 0 on every activation.
    Transform* crown = nullptr;
    /// Place in the fly-in order: view n starts 0.3 × n seconds after activation.
    int cameInOrder = 0;
    float crownAppearanceDuration = 0.6f;
    float scoreAppearanceDuration = 0.8f;
    /// Where "coins" lives; not owned.
    Notepad* note = nullptr;
    /// The number; taken from the children when not set.
    Text* _scoreText = nullptr;

    /// Seconds between the starts of two views' fly-ins, and of the count-up.
    static constexpr float kOrderDelay = 0.3f;
    static constexpr float kCountDuration = 2.0f;

    int ScoreCounter() const { return _scoreCounter; }

protected:
    void OnEnable() override;

private:
    void FlyIn();
    void CountUp();
    void ShowCrownIfWinner();
    void SetNumber(int number);

    Score* _score = nullptr;
    RectTransform* _rect = nullptr;
    TweenHandle _tween, _countTween;
    int _scoreCounter = 0;
};

}  // namespace tuvelo
