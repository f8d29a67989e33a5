#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace tuvelo {

/// A picture or a plain coloured shape filling its rectangle. Without a sprite it is a
/// rectangle of `color`, with rounded corners when `cornerRadius` is above 0. A filled image
/// shows only the first `fillAmount` of itself along `fillMethod` (bars, timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    /// Shared with the sprite lists that loaded it; none draws a plain shape.
    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 fills from the left (or bottom), 1 from the right (or top).
    int fillOrigin = 0;
    /// Canvas units; plain shapes only.
    float cornerRadius = 0;
    /// Keeps the sprite's proportions inside the rectangle, centred.
    bool preserveAspect = false;

    float FillAmount() const { return _fillAmount; }
    /// Kept within 0..1.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace tuvelo
