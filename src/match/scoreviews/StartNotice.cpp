/*
 * Defines the level-start event and registers a reset that clears its subscribers.
 */
#include "match/scoreviews/StartNotice.h"

#include "platform/Statics.h"

namespace tuvelo {

Event<> StartNotice::StartBegin;

namespace {
const StaticReset gReset{[] { StartNotice::StartBegin.Clear(); }};
}  // namespace

}  // namespace tuvelo
