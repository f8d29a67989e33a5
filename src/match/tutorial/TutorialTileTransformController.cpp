/*
 * Keeps a tutorial tile's body kinematic and free of gravity when physics would be activated;
 * without a Rigidbody nothing happens.
 */
#include "match/tutorial/TutorialTileTransformController.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace tuvelo {

void TutorialTileTransformController::ActivePhysics() {
    if (Rigidbody* body = Object().GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
}

}  // namespace tuvelo
