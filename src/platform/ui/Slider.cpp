/*
 * Clamps a value to 0..1 and shows it through the anchors of the fill and the handle, so both
 * follow their parent's size without another call.
 */
#include "platform/ui/Slider.h"

#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares clamped values: setting 1.5 on a slider already at 1 raises nothing.
    if (_value != before)
        onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Mathf::Clamp01(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool horizontal = direction == Direction::LeftToRight;
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = horizontal ? Vector2{_value, 1} : Vector2{1, _value};
    }
    if (handleRect) {
        handleRect->anchorMin = horizontal ? Vector2{_value, 0} : Vector2{0, _value};
        handleRect->anchorMax = horizontal ? Vector2{_value, 1} : Vector2{1, _value};
    }
}

}  // namespace tuvelo
