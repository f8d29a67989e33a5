#pragma once

#include <string>

#include "platform/Math.h"

namespace tuvelo {

/// A picture as data: which texture, how big, and how many of its pixels make one world unit.
struct Sprite {
    /// Looked up lower-cased by the sprite lists.
    std::string name;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;
    /// Path of the texture below the content folder.
    std::string texturePath;
    /// The point of the picture at the object's position, 0..1 from the bottom-left.
    Vector2 pivot{0.5f, 0.5f};

    /// Size in world units at scale 1.
    Vector2 WorldSize() const {
        return pixelsPerUnit > 0
                   ? Vector2{static_cast<float>(width), static_cast<float>(height)} / pixelsPerUnit
                   : Vector2{};
    }
};

}  // namespace tuvelo
