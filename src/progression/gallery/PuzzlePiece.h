#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteMask;
class SpriteRenderer;

/// One piece of a picture, drawn through its mask: "in puzzle" (placed, lying in the picture)
/// or "picking" (the waiting piece the player may drag), or hidden.
class PuzzlePiece : public Component {
public:
    static constexpr const char* kInPuzzle = "in puzzle";
    static constexpr const char* kPicking = "picking";

    /// After a piece is shown in a mode.
    static Event<PuzzlePiece*, const std::string&> OnEnabled;
    /// After a piece is hidden.
    static Event<PuzzlePiece*> OnDisabled;

    SpriteRenderer* pieceRenderer = nullptr;
    SpriteMask* inPuzzleMask = nullptr;
    /// Local positions in "picking" and "in puzzle" mode.
    Vector3 pickingPosition;
    Vector3 mainPosition;
    /// A relief under the shown piece; active exactly while the piece is shown.
    SpriteRenderer* fake3D = nullptr;
    bool isEnable = false;

    /// Shows the piece in "in puzzle" or "picking" mode; another mode is refused (logged).
    void Enable(const std::string& mode);
    void Disable();
    void SetPickingPosition();
    void SetDefaultPosition();

    std::shared_ptr<const Sprite> GetSprite() const;
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Vector3 Destination() const { return mainPosition; }
    bool IsEnable() const { return isEnable; }
    /// The mode it is shown in; empty while hidden.
    const std::string& Mode() const { return _mode; }

private:
    void Sort(int rendererOrder, int maskBack, int maskFront);

    std::string _mode;
};

}  // namespace tuvelo
