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

void FirstVisitGuide::Show() {
    if (overlay == nullptr || pages == nullptr)
        return;
    _showing = true;
    // Over whatever the screen built since (the shop adds its tabs and pages when it opens).
    Object().SetAsLastSibling();
    overlay->Object().SetActive(true);
    overlay->alpha = 1;
    overlay->blocksRaycasts = true;
    pages->Switch(true);
    PointAtPage();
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
    PointAtPage();
}

void FirstVisitGuide::PointAtPage() {
    if (nextLabel != nullptr)
        nextLabel->text = pages->IsNextable() ? nextText : lastText;
    const std::size_t page = static_cast<std::size_t>(pages->Pointer());
    RectTransform* target = page < targets.size() ? targets[page] : nullptr;
    if (hand == nullptr || handRect == nullptr)
        return;
    if (target == nullptr) {
        hand->Stop();
        return;
    }
    // The hand points up at the target from just below it (screen y grows upwards).
    const UiQuad corners = target->ScreenCorners();
    Vector2 below = (corners[0] + corners[2]) * 0.5f;
    float bottom = corners[0].y;
    for (const Vector2& c : corners)
        bottom = std::min(bottom, c.y);
    const float handHeight = handRect->ScreenCorners()[1].y - handRect->ScreenCorners()[0].y;
    // No room below (a button on the bottom edge): the hand rests on the target itself.
    if (bottom - handHeight >= 0)
        below.y = bottom - 0.6f * handHeight;
    handRect->SetScreenPosition(below);
    hand->Play();
}

}  // namespace tuvelo
