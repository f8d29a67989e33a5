/*
 * Rewrites the gallery caption on each update, and moves a widget over its point of the world on
 * each late update.
 */
#include "screens/gallery/GalleryCaption.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/gallery/PuzzleController.h"

namespace tuvelo {

void GalleryCaption::Update() {
    if (text == nullptr || controller == nullptr || controller->Count() == 0) {
        if (text != nullptr)
            text->text = "No pictures yet";
        return;
    }
    // Pointer counts from 0, so 1 with 8 pictures reads "2 / 8".
    const int shown = controller->Pointer();
    // A picture beyond the end of titles gets an empty name but keeps its number.
    const std::string title =
        shown < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(shown)] : "";
    text->text = title + "  \u00b7  " + std::to_string(shown + 1) + " / " +
                 std::to_string(controller->Count());
}

void WorldPin::LateUpdate() {
    auto* rect = Object().GetComponent<RectTransform>();
    const Camera* camera = Camera::Main(GetScene());
    if (rect == nullptr || camera == nullptr || target == nullptr)
        return;
    rect->PlaceAtWorld(*camera, target->TransformPoint(offset));
}

}  // namespace tuvelo
