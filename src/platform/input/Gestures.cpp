/*
 * Defines the shared finger-down event and registers a callback that clears its listeners.
 */
#include "platform/input/Gestures.h"

#include "platform/Statics.h"

namespace tuvelo {

Event<const GestureFinger&> Gestures::OnFingerDown;

namespace {
StaticReset gReset{[] { Gestures::OnFingerDown.Clear(); }};
}  // namespace

}  // namespace tuvelo
