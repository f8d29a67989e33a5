/*
 * Passes a component's requests on to its object and that object's scene, after checking its own
 * state flags. `_object` is followed without a null check, so it must be set before these calls.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tuvelo {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}
Scene& Component::GetScene() const {
    return _object->GetScene();
}
TweenManager& Component::Tweens() const {
    return GetScene().Tweens();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    // Returning early keeps a repeated call from reaching the scene twice.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Scene& scene = GetScene();
    if (enabled) {
        // When a condition fails, only the flag changes. Disabling has no such conditions and
        // always reaches the scene.
        if (_awoken && _object->ActiveInHierarchy() && !scene.Building())
            scene.EnableComponent(*this);
    } else {
        scene.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("a routine could not start: '" + _object->Name() + "' is not active");
        // The caller gets an empty handle.
        return {};
    }
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAllOf(this);
}

}  // namespace tuvelo
