/*
 * Finds a graphic's rectangle and works out its drawn colour: its own colour, times the tint of a
 * button that targets it, times the group alphas.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

RectTransform* Graphic::Rect() const {
    return Object().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = color;
    for (const Button* button : Object().GetComponents<Button>()) {
        if (button->IsActiveAndEnabled() && button->TargetGraphic() == this) {
            const Color tint = button->TintColor();
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            // The first matching button wins, so the tints of several do not stack.
            break;
        }
    }
    c.a *= CanvasGroup::AlphaAt(Object());
    return c;
}

}  // namespace tuvelo
