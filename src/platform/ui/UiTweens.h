#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

/// Tweens of widgets, each linked to the widget's object so its destruction kills them.
/// Scales and turns of widgets are those of their transform (`TransformTweens`).
namespace UiTweens {

/// The pivot to a screen point (pixels), as a hand or a flying coin moves.
TweenHandle Move(TweenManager& tweens, RectTransform& rect, Vector2 screenTarget, float duration);
/// The pivot along a Catmull-Rom curve through screen points (pixels; z is ignored).
TweenHandle PathMove(TweenManager& tweens, RectTransform& rect, std::vector<Vector3> screenPoints,
                     float duration, int resolution = 10);
TweenHandle AnchorPos(TweenManager& tweens, RectTransform& rect, Vector2 target, float duration);
TweenHandle Color(TweenManager& tweens, Graphic& graphic, tuvelo::Color target, float duration);
TweenHandle Fade(TweenManager& tweens, Graphic& graphic, float alpha, float duration);
TweenHandle Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration);
TweenHandle Value(TweenManager& tweens, Slider& slider, float target, float duration);

}  // namespace UiTweens
}  // namespace tuvelo
