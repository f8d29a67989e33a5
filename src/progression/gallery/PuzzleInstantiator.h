#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteRegistry;

/// The editor's way to fill a gallery: sorts the pictures of the resource folder "Puzzles" by
/// the part of their name after the first "_" ("0": piece art, "1": finished picture) and makes
/// one copy of the template picture per piece art. The copies get no ID and no pictures; those
/// are set by hand afterwards.
class PuzzleInstantiator : public Component {
public:
    /// The scene template of a picture (our templates are builders registered by name).
    std::string instance;
    std::vector<std::shared_ptr<const Sprite>> puzzled;
    std::vector<std::shared_ptr<const Sprite>> completed;
    /// Where "Puzzles" is read from; not owned.
    SpriteRegistry* sprites = nullptr;

    void InstantiatePuzzles();
};

}  // namespace tuvelo
