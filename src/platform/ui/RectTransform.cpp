/*
 * Lays a widget out from its anchors and maps it to the canvas and on to screen pixels. `Rect`
 * needs the rectangle of the widget above, which needs the next one up, until a canvas ends the
 * climb; `InnerToCanvas` multiplies the scales and turns met on the same path. Nothing is cached,
 * so changed fields show in the next query, and each query pays for the climb.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace tuvelo {
namespace {

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Outside a canvas one unit counts as one pixel.
float ScaleOf(const RectTransform& rect) {
    const Canvas* canvas = rect.GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

Canvas* RectTransform::GetCanvas() const {
    for (const GameObject* o = &Object(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    // A canvas starts its own layout, so the climb never leaves it, even when that canvas is
    // nested in another.
    if (Object().GetComponent<Canvas>())
        return nullptr;
    for (const GameObject* o = Object().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            return o->GetComponent<RectTransform>();
        if (auto* rect = o->GetComponent<RectTransform>())
            return rect;
    }
    return nullptr;
}

UiRect RectTransform::ParentSpaceRect() const {
    if (const RectTransform* parent = ParentRect())
        return parent->Rect();
    if (const Canvas* canvas = GetCanvas())
        return canvas->Rect();
    // Outside any canvas: the default screen, so a loose widget still has a size.
    return {{0, 0},
            {static_cast<float>(Input::kDefaultScreenWidth),
             static_cast<float>(Input::kDefaultScreenHeight)}};
}

UiRect RectTransform::Rect() const {
    // A canvas's own rectangle is the whole canvas, whatever its fields say.
    if (const Canvas* own = Object().GetComponent<Canvas>())
        return own->Rect();
    return RectIn(ParentSpaceRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const Vector2 lo = parent.At(anchorMin), hi = parent.At(anchorMax);
    // With a parent 0..400 wide, anchors 0..1, `sizeDelta` -40, `anchoredPosition` 10 and pivot
    // 0.5, the size is 360, the pivot lands at 210 and the rectangle spans 30..390.
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 pivotPoint = lo + Times(hi - lo, pivot) + anchoredPosition;
    const Vector2 min = pivotPoint - Times(size, pivot);
    return {min, min + size};
}

Affine2D RectTransform::LocalMatrix() const {
    if (Object().GetComponent<Canvas>())
        return {};
    return LocalMatrixFor(Rect());
}

Affine2D RectTransform::LocalMatrixFor(const UiRect& rect) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LocalScale();
    // Most widgets neither scale nor turn.
    if (scale.x == 1 && scale.y == 1 && t.LocalRotation() == Quaternion::Identity())
        return {};
    const Vector2 p = rect.At(pivot);
    const float turn = t.LocalEulerAngles().z;
    // Read from right to left: the pivot goes to the origin, the scale and then the turn act
    // there, and the last step moves it back.
    return Affine2D::Translation(p) * Affine2D::Rotation(turn) *
           Affine2D::Scale({scale.x, scale.y}) * Affine2D::Translation(Vector2{} - p);
}

Affine2D RectTransform::ParentToCanvas() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->InnerToCanvas() : Affine2D{};
}

Affine2D RectTransform::InnerToCanvas() const {
    // The widget's own map is on the right because it acts first, before those of its parents.
    return ParentToCanvas() * LocalMatrix();
}

UiQuad RectTransform::CanvasCorners() const {
    const Affine2D m = InnerToCanvas();
    const UiRect r = Rect();
    return {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max),
            m.Apply({r.max.x, r.min.y})};
}

UiQuad RectTransform::ScreenCorners() const {
    const float s = ScaleOf(*this);
    UiQuad q = CanvasCorners();
    for (Vector2& p : q)
        p = p * s;
    return q;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return QuadContains(ScreenCorners(), screenPoint);
}

Vector2 RectTransform::ScreenPosition() const {
    // The widget's own scale and turn leave its pivot where it is, so the parent's map is enough.
    return ParentToCanvas().Apply(Rect().At(pivot)) * ScaleOf(*this);
}

Vector2 RectTransform::ScreenCenter() const {
    const UiQuad c = ScreenCorners();
    // Opposite corners; their midpoint stays the centre under any scale or turn.
    return (c[0] + c[2]) * 0.5f;
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    const float s = ScaleOf(*this);
    // Dividing by a scale of 0 would give no usable position, so the widget stays where it is.
    if (s <= 0)
        return;
    const Vector2 target = ParentToCanvas().Inverse().Apply(screenPoint / s);
    // The rectangle shifts one for one with `anchoredPosition`: a pivot at 150 that should be at
    // 180 turns an x of 10 into 40.
    anchoredPosition = anchoredPosition + (target - Rect().At(pivot));
}

void RectTransform::PlaceAtWorld(const Camera& camera, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    SetScreenPosition({screen.x, screen.y});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace tuvelo
