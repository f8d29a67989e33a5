#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tuvelo {

class PuzzleController;
class Text;
class Transform;

/// Names the picture in view and where it stands in the row: "Sunny Meadow · 2 / 8".
class GalleryCaption : public Component {
public:
    PuzzleController* controller = nullptr;
    /// The pictures' names, in the gallery's order.
    std::vector<std::string> titles;
    Text* text = nullptr;

protected:
    void Update() override;
};

/// Keeps a widget where a point of the world appears through the main camera: a label that
/// rides under its picture wherever the picture slides.
class WorldPin : public Component {
public:
    /// The point, in `target`'s own space.
    const Transform* target = nullptr;
    Vector3 offset;

protected:
    void LateUpdate() override;
};

}  // namespace tuvelo
