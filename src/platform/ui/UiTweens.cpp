/*
 * Starts tweens that change one property of a widget, each built from a getter, a setter, a target
 * and a duration. The callbacks hold plain pointers, so the widget must exist whenever they run;
 * SetLink ties the tween to the widget's object.
 */
#include "platform/ui/UiTweens.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace tuvelo::UiTweens {

// Reads and writes the screen position, so the target doesn't depend on the widget's parent or
// anchors. The z of 0 is padding that the setter drops.
TweenHandle Move(TweenManager& tweens, RectTransform& rect, Vector2 screenTarget, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<Vector3>(
            [r] {
                const Vector2 p = r->ScreenPosition();
                return Vector3{p.x, p.y, 0};
            },
            [r](Vector3 p) {
                r->SetScreenPosition({p.x, p.y});
            },
            Vector3{screenTarget.x, screenTarget.y, 0}, duration)
        .SetLink(&rect.Object());
}

TweenHandle PathMove(TweenManager& tweens, RectTransform& rect, std::vector<Vector3> screenPoints,
                     float duration, int resolution) {
    RectTransform* r = &rect;
    // Flattened so that depth can't bend or lengthen the path; the points are this function's own
    // copy.
    for (Vector3& p : screenPoints)
        p.z = 0;
    return tweens
        .Path(
            [r] {
                const Vector2 p = r->ScreenPosition();
                return Vector3{p.x, p.y, 0};
            },
            [r](Vector3 p) {
                r->SetScreenPosition({p.x, p.y});
            },
            std::move(screenPoints), duration, resolution)
        .SetLink(&rect.Object());
}

// Moves the same value that a layout's "pos" sets, relative to the anchors.
TweenHandle AnchorPos(TweenManager& tweens, RectTransform& rect, Vector2 target, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<Vector3>(
            [r] {
                return Vector3{r->anchoredPosition.x, r->anchoredPosition.y, 0};
            },
            [r](Vector3 p) {
                r->anchoredPosition = {p.x, p.y};
            },
            Vector3{target.x, target.y, 0}, duration)
        .SetLink(&rect.Object());
}

// The type is written with its namespace because this function's name hides it here.
TweenHandle Color(TweenManager& tweens, Graphic& graphic, tuvelo::Color target, float duration) {
    Graphic* g = &graphic;
    return tweens
        .To<tuvelo::Color>([g] { return g->color; }, [g](tuvelo::Color c) { g->color = c; }, target,
                           duration)
        .SetLink(&graphic.Object());
}

// Leaves red, green and blue alone, but a Color tween on the same graphic writes alpha too.
TweenHandle Fade(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return tweens
        .To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .SetLink(&graphic.Object());
}

TweenHandle Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return tweens
        .To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
        .SetLink(&group.Object());
}

// Uses SetValue, not the SetValueWithoutNotify that building a layout uses.
TweenHandle Value(TweenManager& tweens, Slider& slider, float target, float duration) {
    Slider* s = &slider;
    return tweens
        .To<float>([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, target, duration)
        .SetLink(&slider.Object());
}

}  // namespace tuvelo::UiTweens
