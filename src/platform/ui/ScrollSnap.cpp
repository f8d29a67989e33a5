/*
 * Slides a row of pages under a finger and eases it onto the current page. Each update reads the
 * finger first and settles the row only while no drag is on. Both steps move the row through
 * `Place`, which keeps `_offset` and the position of `content` in step. Letting go calls
 * `GoToPage`, which only picks the page; the settling starts in the same update.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

void ScrollSnap::AddPage(GameObject& page) {
    if (content == nullptr)
        return;
    page.SetParent(&content->Object(), false);
    auto* rect = page.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = page.AddComponent<RectTransform>();
    // Anchors may pass 1: page 2 gets 2..3, which is 800..1200 in a `content` 400 wide. Offsets
    // step by the viewport's width, so `content` must be equally wide for the pages to line up.
    const float index = static_cast<float>(_pages.size());
    rect->anchorMin = {index, 0};
    rect->anchorMax = {index + 1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    rect->sizeDelta = {};
    _pages.push_back(&page);
}

void ScrollSnap::RemoveLastPage() {
    if (_pages.empty())
        return;
    GetScene().Destroy(_pages.back());
    _pages.pop_back();
    // For a row that is now empty this asks for page -1, which is clamped to 0 and raises nothing.
    if (_current >= PageCount())
        GoToPage(PageCount() - 1, true);
}

GameObject* ScrollSnap::Page(int index) const {
    return index >= 0 && index < PageCount() ? _pages[static_cast<std::size_t>(index)] : nullptr;
}

void ScrollSnap::GoToPage(int page, bool instant) {
    // The inner `max` keeps the upper bound at 0 for an empty row, since `std::clamp` needs its
    // bounds in order.
    const int target = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    const bool changed = target != _current;
    _current = target;
    if (instant)
        Place(static_cast<float>(_current) * PageWidth());
    // Raised last, so a handler already reads the new page.
    if (changed)
        OnPageChanged.Raise(_current);
}

float ScrollSnap::PageWidth() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect ? rect->Rect().Size().x : 0.0f;
}

void ScrollSnap::Place(float offset) {
    _offset = offset;
    if (content != nullptr)
        content->anchoredPosition.x = -offset;
}

void ScrollSnap::Update() {
    if (horizontalScrolling)
        FollowFinger();
    if (!_dragging)
        Settle(GetScene().GetTime().unscaledDeltaTime);
}

void ScrollSnap::FollowFinger() {
    const Input* input = GetScene().GetSystem<Input>();
    const auto* rect = Object().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (input == nullptr || canvas == nullptr || input->TouchCount() == 0) {
        _finger = -2;
        _dragging = false;
        return;
    }
    const Touch* touch = _finger >= 0 ? input->FindTouch(_finger) : nullptr;
    if (touch == nullptr) {
        const Touch& first = input->GetTouch(0);
        // Only a touch that begins inside the viewport is taken up; one that slides in from
        // outside is ignored.
        if (first.phase != TouchPhase::Began || !rect->ContainsScreenPoint(first.position))
            return;
        _finger = first.fingerId;
        _fingerStartX = first.position.x;
        _dragStartOffset = _offset;
        return;
    }
    // Pixels to canvas units: 60 pixels at a scale of 2 are 30 units, enough to pass a threshold
    // of 24.
    const float moved = (touch->position.x - _fingerStartX) / canvas->ScaleFactor();
    if (!_dragging && std::fabs(moved) >= dragThreshold)
        _dragging = true;
    if (_dragging) {
        const float last = static_cast<float>(std::max(PageCount() - 1, 0)) * PageWidth();
        // A finger moving left makes `moved` negative and so raises the offset; the clamp stops
        // the row at its first and last page.
        Place(std::clamp(_dragStartOffset - moved, 0.0f, last));
    }
    if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        if (_dragging) {
            // A short flick is enough to turn a page; otherwise the nearest page wins.
            const float width = std::max(PageWidth(), 1.0f);
            int page = static_cast<int>(std::lround(_offset / width));
            // With pages 400 wide, a drag of -100 from page 1 ends at offset 500, which rounds
            // back to page 1; 100 is over the 80 needed, so page 2 is chosen.
            if (page == _current && std::fabs(moved) > width * 0.2f)
                page += moved < 0 ? 1 : -1;
            GoToPage(page);
        }
        _finger = -2;
        _dragging = false;
    }
}

void ScrollSnap::Settle(float dt) {
    const float target = static_cast<float>(_current) * PageWidth();
    // The approach below never quite arrives, so the last half unit is jumped. This also keeps a
    // `snapSeconds` of 0 out of the division.
    if (snapSeconds <= 0 || std::fabs(target - _offset) < 0.5f) {
        Place(target);
        return;
    }
    // Exponential approach: about 95% of the way in `snapSeconds`.
    const float share = 1.0f - std::exp(-3.0f * dt / snapSeconds);
    Place(_offset + (target - _offset) * share);
}

}  // namespace tuvelo
