/*
 * Works out whether a button reacts, which graphic it tints and with which colour; the disabled
 * state is tested first, so it wins over a press.
 */
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace tuvelo {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(Object());
}

Graphic* Button::TargetGraphic() const {
    return targetGraphic ? targetGraphic : Object().GetComponent<Graphic>();
}

Color Button::TintColor() const {
    if (!IsInteractable())
        return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

}  // namespace tuvelo
