/*
 * Moves one widget between three marker positions with a single tween handle. Enabling jumps to
 * the first place and slides to the second; the start event, heard only while enabled, sends it on
 * to the third.
 */
#include "match/scoreviews/CoverAnimation.h"

#include "match/scoreviews/StartNotice.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void CoverAnimation::OnEnable() {
    auto* rect = Object().GetComponent<RectTransform>();
    if (rect != nullptr && place0 != nullptr)
        rect->anchoredPosition = place0->anchoredPosition;
    SlideTo(place1, Ease::InOutSine);
    _subs += StartNotice::StartBegin.Subscribe(this, &CoverAnimation::HandleStartBegin);
}

void CoverAnimation::OnDisable() {
    _subs.Clear();
}

void CoverAnimation::HandleStartBegin() {
    SlideTo(place2, Ease::InBack);
}

void CoverAnimation::SlideTo(const RectTransform* place, Ease ease) {
    // Killed before the null checks, so a missing place also stops the slide under way and leaves
    // the cover where it is.
    _tween.Kill();
    auto* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr || place == nullptr)
        return;
    _tween = UiTweens::AnchorPos(Tweens(), *rect, place->anchoredPosition, duration)
                 .SetEase(ease)
                 .SetOwner(this);
}

}  // namespace tuvelo
