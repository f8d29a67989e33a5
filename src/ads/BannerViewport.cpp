/*
 * Sets the camera's viewport each frame to the screen area left above an active banner.
 */
#include "ads/BannerViewport.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

void BannerViewport::LateUpdate() {
    if (camera == nullptr)
        return;
    const AdManager* ads = AdManager::Instance();
    float bottom = 0;
    if (strip != nullptr && ads != nullptr && ads->IsBannerActive()) {
        const UiQuad corners = strip->ScreenCorners();
        for (const Vector2& c : corners)
            bottom = std::max(bottom, c.y);
        // A strip top at 192 of 1920 pixels gives 0.1 and a view 0.9 high; the banner can take at
        // most half the screen.
        bottom = std::clamp(bottom / camera->PixelHeight(), 0.0f, 0.5f);
    }
    camera->viewport = {0, bottom, 1, 1 - bottom};
}

}  // namespace tuvelo
