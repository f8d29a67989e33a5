/*
 * Plays a chain of animations in which each step starts the next from its completion callback:
 * fly-in, count-up, crown. Enabling the view starts the chain and, for the player's display, pays
 * the coins at once, so the payment does not wait for the animation. The fly-in and the crown
 * share one tween handle, while the count-up has its own.
 */
#include "match/scoreviews/EndMenuScore.h"

#include <string>

#include "core/notepad/Notepad.h"
#include "match/players/Score.h"
#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {
namespace {
constexpr const char* kPlayerScore = "player score";
}  // namespace

void EndMenuScore::OnEnable() {
    if (_score == nullptr)
        _score = Score::Get(scoreID);
    if (_scoreText == nullptr)
        _scoreText = Object().GetComponentInChildren<Text>(true);
    if (crown != nullptr)
        crown->SetLocalScale(Vector3::Zero());
    FlyIn();
    if (scoreID == kPlayerScore && note != nullptr && _score != nullptr)
        note->AddIntMessage("coins", _score->Value, false);
}

void EndMenuScore::FlyIn() {
    _tween.Kill();
    _rect = Object().GetComponent<RectTransform>();
    // Reset before the early return: without a rect there is no fly-in, hence no count-up, and the
    // number stays at 0.
    SetNumber(0);
    if (_rect == nullptr)
        return;
    // The resting place is read before the jump to the start, because the layout position is
    // stored nowhere else.
    const Vector2 target = _rect->anchoredPosition;
    if (onAppearPosition != nullptr)
        _rect->anchoredPosition = onAppearPosition->anchoredPosition;
    _tween = UiTweens::AnchorPos(Tweens(), *_rect, target, scoreAppearanceDuration)
                 .SetEase(Ease::OutBounce)
                 .SetDelay(static_cast<float>(cameInOrder) * kOrderDelay)
                 .SetOwner(this)
                 .OnComplete([this] { CountUp(); });
}

void EndMenuScore::CountUp() {
    _scoreCounter = 0;
    // Read when the fly-in ends, so the count runs to the score of that moment; a missing score
    // counts to 0.
    const int value = _score != nullptr ? _score->Value : 0;
    _countTween.Kill();
    _countTween = Tweens()
                      .FromTo<int>([this](int n) { SetNumber(n); }, 0, value, kCountDuration)
                      .SetEase(Ease::Linear)
                      .SetOwner(this)
                      .OnComplete([this] { ShowCrownIfWinner(); });
}

void EndMenuScore::ShowCrownIfWinner() {
    if (Score::GetWinnerID() != scoreID)
        return;
    _tween.Kill();
    if (crown == nullptr)
        return;
    crown->SetLocalScale(Vector3::Zero());
    _tween = TransformTweens::Scale(Tweens(), *crown, 1.0f, crownAppearanceDuration)
                 .SetEase(Ease::OutElastic)
                 .SetOwner(this);
}

void EndMenuScore::SetNumber(int number) {
    _scoreCounter = number;
    if (_scoreText != nullptr)
        _scoreText->text = std::to_string(number);
}

}  // namespace tuvelo
