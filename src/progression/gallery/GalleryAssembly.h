#pragma once

#include <vector>

namespace tuvelo {

class DragHandle;
class GallerySwipe;
class Notepad;
class Puzzle;
class PuzzleController;
class Scene;
class SettingsStore;
class SpriteRegistry;
struct GalleryContent;

/// The gallery in the world, built from its content: the controller with a backdrop, its two
/// off-view spots and its swipe, and below it every picture with its pieces. A picture's
/// tree, which the stored lists rely on:
///     Picture <id> (Puzzle)
///         Frame, Complete (sprite renderers)
///         Piece <n> (PuzzlePiece), in index order
///             Handle (PieceMoveHandler, its collider, finger selection and drag)
///                 Image (the picture's art, drawn through the mask)
///                     Mask (SpriteMask), Relief (the piece's shadow)
namespace GalleryAssembly {

struct Services {
    Notepad* notepad = nullptr;
    SettingsStore* settings = nullptr;
    SpriteRegistry* sprites = nullptr;
};

struct Parts {
    PuzzleController* controller = nullptr;
    std::vector<Puzzle*> pictures;
    GallerySwipe* swipe = nullptr;
};

/// The physics layer of the pieces' handles, which only the pieces' fingers look at.
inline constexpr const char* kLayer = "Gallery";

Parts Build(Scene& scene, const GalleryContent& content, const Services& services);

}  // namespace GalleryAssembly
}  // namespace tuvelo
