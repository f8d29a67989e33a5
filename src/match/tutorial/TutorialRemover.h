#pragma once

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

/// Removes its object, and everything below it, when the game next enters LOAD: the tutorial
/// lives from the LOAD that created it until the next one. The LOAD that creates it is already
/// being delivered when it subscribes, so it never hears that one.
class TutorialRemover : public Component {
public:
    void HandleStateChange(AppState newState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
