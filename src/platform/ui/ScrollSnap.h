#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class GameObject;
class RectTransform;

/// A horizontal row of pages, one in view, that a finger drags sideways and that settles on
/// the nearest page when let go. Its object is the viewport; pages are laid side by side in
/// `content`, each as wide as the viewport. Runs on real time, like the rest of the interface.
class ScrollSnap : public Component {
public:
    /// The strip the pages lie in; a child of the viewport.
    RectTransform* content = nullptr;
    /// Off: the row does not follow fingers (pages change only through the operations).
    bool horizontalScrolling = true;
    /// Canvas units a finger must move sideways before the row follows it.
    float dragThreshold = 24.0f;
    /// Seconds the row takes to settle on a page.
    float snapSeconds = 0.25f;

    /// Raised with the page in view when it changes.
    Event<int> OnPageChanged;

    /// Puts `page` at the end of the row (it becomes a child of `content`).
    void AddPage(GameObject& page);
    /// Takes the last page off the row and destroys it; the page in view stays in range.
    void RemoveLastPage();
    int PageCount() const { return static_cast<int>(_pages.size()); }
    GameObject* Page(int index) const;
    int CurrentPage() const { return _current; }
    /// Settles on `page` (clamped to the row); at once when `instant`.
    void GoToPage(int page, bool instant = false);
    void NextScreen() { GoToPage(_current + 1); }
    void PreviousScreen() { GoToPage(_current - 1); }
    /// Whether a finger is dragging the row now.
    bool IsDragging() const { return _dragging; }

protected:
    void Update() override;

private:
    float PageWidth() const;
    void Place(float offset);
    void FollowFinger();
    void Settle(float dt);

    std::vector<GameObject*> _pages;
    int _current = 0;
    /// Canvas units the row is moved left: page p is in view at p × PageWidth().
    float _offset = 0;
    int _finger = -2;  // none
    bool _dragging = false;
    float _dragStartOffset = 0;
    float _fingerStartX = 0;
};

}  // namespace tuvelo
