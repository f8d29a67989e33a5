#pragma once

#include <deque>

#include "platform/Component.h"

namespace tuvelo {

class Transform;

/// Hands out the transforms below its object in turn, first in first out.
class Pool : public Component {
public:
    /// The next transform of the hierarchy (the pool's own is never given), moved to the back of
    /// the queue; none when the pool has nothing below it.
    Transform* Get();

    /// Every transform of the hierarchy, queued when the component was created.
    std::deque<Transform*> transforms;

protected:
    void Awake() override;
};

}  // namespace tuvelo
