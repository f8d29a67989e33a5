#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tuvelo {

class CanvasGroup;
class FadeTapTutorial;
class RectTransform;
class SettingsStore;
class Text;
class Tutorial;

/// A guided tour of a screen on its first visit: the screen dims, all but what the page points
/// at, one page of words at a time explains a part of it while a hand points there, and the
/// player pages on; after the last page the tour is remembered in the settings store and never
/// shown again. Leaving the screen before the end hides it, and it starts over on the next
/// visit. The component lives on the screen (so it follows the screen's activation); its
/// overlay lives on a canvas above every screen and the footer.
class FirstVisitGuide : public Component {
public:
    /// Set by the screen builder; none is owned.
    SettingsStore* settings = nullptr;
    /// The settings key that remembers the tour ("yes" once seen).
    std::string key;
    Tutorial* pages = nullptr;
    FadeTapTutorial* hand = nullptr;
    RectTransform* handRect = nullptr;
    /// What each page points at, in page order; none for a page without a hand.
    std::vector<RectTransform*> targets;
    /// The overlay that holds the pages and takes every tap while it shows.
    CanvasGroup* overlay = nullptr;
    /// The shades that dim everything around the target: above, below, left, right of it.
    std::array<RectTransform*, 4> shades{};
    /// Canvas units of light left round the target.
    float spotMargin = 8;
    Text* nextLabel = nullptr;
    /// The page button; when set it keeps `nextOffset` from the page that shows, so a page may
    /// sit wherever it hides nothing it speaks of.
    RectTransform* nextRect = nullptr;
    Vector2 nextOffset{};
    std::string nextText = "Next";
    std::string lastText = "Got it";

    bool Showing() const { return _showing; }
    bool Seen() const;
    /// The page button: the next page, or the end of the tour.
    void Next();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The target may move (a screen that slides in, the banner's strip): follow it.
    void LateUpdate() override;

private:
    void Show();
    void Hide();
    void BeginPage();
    RectTransform* Target() const;
    void LightTarget();
    void PlaceHand();
    float PixelsPerUnit() const;

    bool _showing = false;
};

}  // namespace tuvelo
