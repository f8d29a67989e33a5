/*
 * Stores how much of an image shows, clamped to 0..1.
 */
#include "platform/ui/Image.h"

#include "platform/Math.h"

namespace tuvelo {

void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

}  // namespace tuvelo
