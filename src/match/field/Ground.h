#pragma once

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

/// Tilts the play box into its tutorial pose while the tutorial runs, and back to the pose it
/// had when it was created on any other state.
class Ground : public Component {
public:
    /// Euler angles in degrees.
    Vector3 tutorialRotation;

    Vector3 NormalRotation() const { return _normalRotation; }
    void HandleStateChange(AppState newState);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _normalRotation;
    Subscriptions _subs;
};

}  // namespace tuvelo
