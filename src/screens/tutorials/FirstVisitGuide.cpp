#include "screens/tutorials/FirstVisitGuide.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/tutorials/ViewTutorials.h"

namespace tuvelo {
namespace {

/// The bounding box of a widget on the screen, in pixels.
UiRect ScreenBox(const RectTransform& rect) {
    const UiQuad corners = rect.ScreenCorners();
    UiRect box{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

/// Spans the shade over the fractions `min`..`max` of the overlay.
void Span(RectTransform* shade, Vector2 min, Vector2 max) {
    if (shade == nullptr)
        return;
    shade->anchorMin = min;
    shade->anchorMax = max;
    shade->anchoredPosition = {};
    shade->sizeDelta = {};
}

}  // namespace

bool FirstVisitGuide::Seen() const {
    return settings != nullptr && settings->GetString(key, "") == "yes";
}

void FirstVisitGuide::OnEnable() {
    if (!Seen())
        Show();
    else
        Hide();
}

void FirstVisitGuide::OnDisable() {
    if (_showing)
        Hide();
}

void FirstVisitGuide::LateUpdate() {
    if (!_showing)
        return;
    LightTarget();
    PlaceHand();
}

void FirstVisitGuide::Show() {
    if (overlay == nullptr || pages == nullptr)
        return;
    _showing = true;
    overlay->Object().SetActive(true);
    overlay->alpha = 1;
    overlay->blocksRaycasts = true;
    pages->Switch(true);
    BeginPage();
    Log::InfoInEditor("guide " + key + ": page 1 of " + std::to_string(pages->ViewsCount()));
}

void FirstVisitGuide::Hide() {
    _showing = false;
    if (hand != nullptr)
        hand->Stop();
    if (overlay != nullptr)
        overlay->Object().SetActive(false);
}

void FirstVisitGuide::Next() {
    if (!_showing || pages == nullptr)
        return;
    if (!pages->IsNextable()) {
        if (settings != nullptr)
            settings->SetString(key, "yes");
        Hide();
        Log::Info("guide " + key + ": seen");
        return;
    }
    pages->ChangeView(true);
    BeginPage();
}

RectTransform* FirstVisitGuide::Target() const {
    const std::size_t page = static_cast<std::size_t>(pages->Pointer());
    RectTransform* target = page < targets.size() ? targets[page] : nullptr;
    // A part the screen hides for now (the gallery's arrows before a picture is done): the
    // page's words speak of it, and nothing points at an empty place.
    return target != nullptr && target->Object().ActiveInHierarchy() ? target : nullptr;
}

void FirstVisitGuide::BeginPage() {
    if (nextLabel != nullptr)
        nextLabel->text = pages->IsNextable() ? nextText : lastText;
    const Image* view = pages->CurrentView();
    const auto* pageRect = view ? view->Object().GetComponent<RectTransform>() : nullptr;
    if (nextRect != nullptr && pageRect != nullptr)
        nextRect->anchoredPosition = pageRect->anchoredPosition + nextOffset;
    LightTarget();
    PlaceHand();
    if (hand == nullptr)
        return;
    if (Target() != nullptr)
        hand->Play();
    else
        hand->Stop();
}

float FirstVisitGuide::PixelsPerUnit() const {
    const auto* whole = overlay->Object().GetComponent<RectTransform>();
    const float units = whole ? whole->Rect().Size().y : 0;
    return units > 0 ? ScreenBox(*whole).Size().y / units : 1;
}

void FirstVisitGuide::LightTarget() {
    const RectTransform* target = Target();
    const auto* whole = overlay->Object().GetComponent<RectTransform>();
    auto [above, below, left, right] = shades;
    if (target == nullptr || whole == nullptr) {
        // Dimmed whole, in two halves: one shade over the whole screen would count as a
        // panel that hides the world, and the dimmed box should still show through.
        Span(above, {0, 0.5f}, {1, 1});
        Span(below, {0, 0}, {1, 0.5f});
        Span(left, {0, 0.5f}, {0, 0.5f});
        Span(right, {1, 0.5f}, {1, 0.5f});
        return;
    }
    const UiRect screen = ScreenBox(*whole);
    const Vector2 size = screen.Size();
    if (size.x <= 0 || size.y <= 0)
        return;
    const float margin = spotMargin * PixelsPerUnit();
    const UiRect spot = ScreenBox(*target);
    // The light as fractions of the overlay, kept inside it.
    const auto fraction = [&](Vector2 p) {
        return Vector2{std::clamp((p.x - screen.min.x) / size.x, 0.0f, 1.0f),
                       std::clamp((p.y - screen.min.y) / size.y, 0.0f, 1.0f)};
    };
    const Vector2 lo = fraction(spot.min - Vector2{margin, margin});
    const Vector2 hi = fraction(spot.max + Vector2{margin, margin});
    Span(above, {0, hi.y}, {1, 1});
    Span(below, {0, 0}, {1, lo.y});
    Span(left, {0, lo.y}, {lo.x, hi.y});
    Span(right, {hi.x, lo.y}, {1, hi.y});
}

void FirstVisitGuide::PlaceHand() {
    const RectTransform* target = Target();
    if (target == nullptr || handRect == nullptr)
        return;
    // The hand points up at the target from just below it (screen y grows upwards), or down
    // at it from above when it stands on the bottom edge; never over what it points at.
    const UiRect box = ScreenBox(*target);
    // Its own height, not its pulsing one, so it does not jitter.
    const float handHeight = handRect->Rect().Size().y * PixelsPerUnit();
    const bool roomBelow = box.min.y - handHeight >= 0;
    const float x = (box.min.x + box.max.x) * 0.5f;
    const float y = roomBelow ? box.min.y - 0.6f * handHeight : box.max.y + 0.6f * handHeight;
    handRect->GetTransform().SetLocalEulerAngles({0, 0, roomBelow ? 0.0f : 180.0f});
    handRect->SetScreenPosition({x, y});
}

}  // namespace tuvelo
