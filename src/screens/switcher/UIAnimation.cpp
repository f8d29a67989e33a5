/*
 * Shrinks all listed elements to nothing, then starts their growth one by one from a routine begun
 * at each activation.
 */
#include "screens/switcher/UIAnimation.h"

#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

void UIAnimation::OnEnable() {
    StartRoutine(Animate());
}

Routine UIAnimation::Animate() {
    for (RectTransform* element : animateds) {
        if (element)
            element->GetTransform().SetLocalScale(Vector3::Zero());
    }
    for (RectTransform* element : animateds) {
        if (element) {
            TransformTweens::Scale(Tweens(), element->GetTransform(), 1.0f, duration)
                .SetEase(Ease::OutBounce)
                .SetOwner(this);
        }
        // Null elements take their delay too. With three elements, delay 0.1 and duration 0.6,
        // growth starts at about 0, 0.1 and 0.2 s, and the event fires near 0.3 s, while elements
        // are still growing.
        co_await WaitForSeconds(delay);
    }
    OnAnimationFinish.Invoke();
}

}  // namespace tuvelo
