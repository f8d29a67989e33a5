#pragma once

#include <vector>

#include "platform/Component.h"

namespace tuvelo {

class Tile;

/// Kept from the opponent's family: a component with no fields and no behaviour.
class AIController : public Component {};

/// An automatic player that was never finished: every `delayFrameCount` frames it looks up a
/// random free tile's ID among the dictionary's start points and does nothing with it.
class Agent : public Component {
public:
    int delayFrameCount = 30;
    /// Created empty; nothing uses it.
    std::vector<Tile*> memory;

    /// How many lookups it made, for those who watch it.
    int LookupCount() const { return _lookups; }

protected:
    void Update() override;

private:
    int _lookups = 0;
};

}  // namespace tuvelo
