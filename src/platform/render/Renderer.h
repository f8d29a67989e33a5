#pragma once

#include "platform/Component.h"
#include "platform/render/Bounds.h"

namespace tuvelo {

/// Base of everything the front end draws. A renderer is drawn while it is active and enabled
/// (`SetEnabled` switches it).
class Renderer : public Component {
public:
    bool IsVisible() const { return IsActiveAndEnabled(); }
    /// The world box around what it draws, following its object's transform.
    virtual Bounds WorldBounds() const = 0;
};

}  // namespace tuvelo
