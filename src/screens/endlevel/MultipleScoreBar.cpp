/*
 * Keeps a marker travelling along a bar and updates the multiplier as it goes. Each Step starts a
 * tween to the current stop, picks the multiplier and moves the pointer on; the tween's end calls
 * Step again, so the motion sustains itself until disabling kills the tween.
 */
#include "screens/endlevel/MultipleScoreBar.h"

#include <algorithm>
#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {
namespace {
constexpr int kFirstStop = 5;
constexpr int kFirstValue = 4;
}  // namespace

void MultipleScoreBar::Awake() {
    pointsPlayer = ListPlayer<RectTransform*>(points, kFirstStop, true, false);
    valuesPlayer = ListPlayer<int>(values, kFirstValue, true, false);
}

void MultipleScoreBar::OnEnable() {
    pointsPlayer.SetPointer(kFirstStop);  // refused with fewer than 6 stops
    moveDirection = 1;
    coefficientNumber = 5;
    if (element != nullptr && startPosition != nullptr)
        element->anchoredPosition = startPosition->anchoredPosition;
    Step();
}

void MultipleScoreBar::OnDisable() {
    tween.Kill();
}

void MultipleScoreBar::Step() {
    RectTransform* stop = pointsPlayer.Current();
    if (element == nullptr || stop == nullptr || speed <= 0)
        return;
    const Vector2 target = stop->anchoredPosition;
    // Time follows distance, so the pace stays even: 150 units at speed 300 take 0.5 s.
    const float distance = Vector2::Distance(element->anchoredPosition, target);
    tween.Kill();
    tween = UiTweens::AnchorPos(Tweens(), *element, target, distance / speed)
                .SetEase(Ease::Linear)
                .SetOwner(this)
                .OnComplete([this] { Step(); });

    // The pointer still names the stop now being approached. With 7 stops, heading for 6 turns the
    // direction to -1, making 5 the next target.
    const int a = pointsPlayer.Pointer();
    if (a + 1 >= pointsPlayer.Count()) {
        moveDirection = -1;
    } else if (a == 0) {
        moveDirection = 1;
    }
    // The segment the marker crosses: a - 1 on the way forward, a on the way back. An index
    // outside `values` leaves the multiplier as it was.
    valuesPlayer.SetPointer(std::min(a, a - moveDirection));
    coefficientNumber = valuesPlayer.Current();
    if (coefficient != nullptr)
        coefficient->text = "GET X" + std::to_string(coefficientNumber);
    pointsPlayer.SetPointer(a + moveDirection);
}

}  // namespace tuvelo
