#pragma once

#include "platform/Component.h"
#include "platform/SceneAction.h"

namespace tuvelo {

class RectTransform;

/// A bar that shows a value from 0 to 1: the fill's rectangle spans that part of its parent,
/// and the handle (if any) sits at its end. Game code and tweens set it; it takes no drags.
class Slider : public Component {
public:
    enum class Direction { LeftToRight, BottomToTop };

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    /// Raised with the new value when it changes.
    SceneAction<float> onValueChanged;

    float Value() const { return _value; }
    /// Kept within 0..1; moves the fill and the handle.
    void SetValue(float value);
    /// The same without raising `onValueChanged`.
    void SetValueWithoutNotify(float value);

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    float _value = 0;
};

}  // namespace tuvelo
