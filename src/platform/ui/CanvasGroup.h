#pragma once

#include "platform/Component.h"

namespace tuvelo {

class GameObject;

/// Fades and locks a whole branch of widgets. Groups nest: alphas multiply, and one group
/// that is not interactable or does not block raycasts holds for everything below it.
/// A group counts while it is active and enabled.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    /// Buttons below it react to taps.
    bool interactable = true;
    /// Widgets below it can be hit at all; when false, taps go through to what lies behind.
    bool blocksRaycasts = true;

    /// The product of the alphas of the groups on `object` and above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace tuvelo
