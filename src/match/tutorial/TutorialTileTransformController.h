#pragma once

#include "match/motion/TileTransformController.h"

namespace tuvelo {

/// The motion of a tutorial tile: it pops in as any tile does (half a second after its first
/// frame in the tutorial) and then floats where it was placed instead of falling.
class TutorialTileTransformController : public TileTransformController {
protected:
    /// Kinematic, without gravity.
    void ActivePhysics() override;
};

}  // namespace tuvelo
