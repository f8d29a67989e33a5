#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace tuvelo {

/// A picture with a text that may be shown with it (pick-up pops, reward rows).
struct SpriteString {
    std::string text;
    bool useText = false;
    std::shared_ptr<const tuvelo::Sprite> image;

    const std::string& Text() const { return text; }
    bool UseText() const { return useText; }
    const std::shared_ptr<const tuvelo::Sprite>& Sprite() const { return image; }

    bool operator==(const SpriteString&) const = default;
};

}  // namespace tuvelo
