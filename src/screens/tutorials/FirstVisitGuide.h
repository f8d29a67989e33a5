#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace tuvelo {

class CanvasGroup;
class FadeTapTutorial;
class RectTransform;
class SettingsStore;
class Text;
class Tutorial;

/// A guided tour of a screen on its first visit: the screen dims, one page of words at a time
/// explains a part of it while a hand points there, and the player pages on; after the last
/// page the tour is remembered in the settings store and never shown again. Leaving the
/// screen before the end hides it, and it starts over on the next visit.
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
    /// The dimmed overlay that holds the pages and takes every tap while it shows.
    CanvasGroup* overlay = nullptr;
    Text* nextLabel = nullptr;
    std::string nextText = "Next";
    std::string lastText = "Got it";

    bool Showing() const { return _showing; }
    bool Seen() const;
    /// The page button: the next page, or the end of the tour.
    void Next();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();
    void PointAtPage();

    bool _showing = false;
};

}  // namespace tuvelo
