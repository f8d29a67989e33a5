/*
 * Builds the gallery's object tree from content and wires its components together. The root
 * carries the controller and the swipe; below it lie the backdrop, the destination spots and one
 * object per picture, each with a frame, a complete image and its pieces. Two units meet here:
 * handles and colliders are measured in world units, while everything below a piece's image uses
 * the sprites' own units and is brought to world size by the image's scale. `services.sprites`
 * must be set before `Build` is called.
 */
#include "progression/gallery/GalleryAssembly.h"

#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/input/DragHandle.h"
#include "platform/input/FingerSelectable.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sprites/SpriteRegistry.h"
#include "progression/gallery/GalleryContent.h"
#include "progression/gallery/GallerySwipe.h"
#include "progression/gallery/PieceMoveHandler.h"
#include "progression/gallery/Puzzle.h"
#include "progression/gallery/PuzzleController.h"
#include "progression/gallery/PuzzlePiece.h"

namespace tuvelo::GalleryAssembly {
namespace {

// Starting orders within the "Top" layer: the backdrop lies behind the frame, and the complete
// picture in front of the frame and the reliefs.
constexpr int kBackdropOrder = -10;
constexpr int kFrameOrder = 0;
constexpr int kReliefOrder = 1;
constexpr int kCompleteOrder = 3;
constexpr float kBackdropSide = 30;  // world units: wider than the view of it
constexpr float kSwipeStart = 24;    // pixels
constexpr Color kRelief{0.02f, 0.03f, 0.08f, 0.45f};
/// The relief lies a little right of and below its piece, in picture pixels.
constexpr Vector2 kReliefOffset{6, -6};

// Holds references to the arguments of `Build`, so it must not outlive that call. For example, a
// picture 8 units wide with 1024 pixels has a `perPixel` of 0.0078125; at 100 pixels per unit
// `perSpritePixel` is 0.01, and their ratio of 0.78125 scales a sprite to its world size.
struct Builder {
    Scene& scene;
    const GalleryContent& content;
    const Services& services;
    /// World units per picture pixel, and the art's own units per pixel.
    float perPixel, perSpritePixel;
};

SpriteRenderer* AddSprite(GameObject* o, std::shared_ptr<const Sprite> sprite, int order,
                          float scale) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->SetSortingLayerName("Top");
    r->sortingOrder = order;
    o->GetTransform().SetLocalScale({scale, scale, scale});
    return r;
}

// For children of an object scaled by `perPixel / perSpritePixel`. The parent's scale turns these
// units into world units; measuring in `perPixel` here would apply that scale twice.
Vector3 InArt(const Builder& b, Vector2 pixels, float z = 0) {
    return {pixels.x * b.perSpritePixel, pixels.y * b.perSpritePixel, z};
}

/// The handle of a piece with what lets a finger pick it up; all of it off until the piece
/// waits for the player.
void AddHandle(const Builder& b, GameObject* piece, const GalleryPieceContent& p) {
    GameObject* handle = b.scene.CreateObject("Handle", piece);
    const int layer = Layers::NameToLayer(kLayer);
    // A negative number means that the layer's name is unknown. The handle then takes the default
    // layer and the finger's mask below widens to all layers, so the two still match.
    handle->SetLayer(layer >= 0 ? layer : Layers::kDefault);
    auto* collider = handle->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    // The handle itself is not scaled, so the cell is converted straight to world units here,
    // unlike the art below it.
    collider->center = {p.cellCenter.x * b.perPixel, p.cellCenter.y * b.perPixel, 0};
    collider->size = {p.cellSize.x * b.perPixel, p.cellSize.y * b.perPixel, 0.2f};
    auto* selectable = handle->AddComponent<FingerSelectable>();
    selectable->layerMask = layer >= 0 ? Layers::GetMask({kLayer}) : kAllLayers;
    auto* drag = handle->AddComponent<DragHandle>();
    drag->selectable = selectable;
    auto* mover = handle->AddComponent<PieceMoveHandler>();
    mover->moveDuration = b.content.moveDuration;
    mover->dragTranslate = drag;
    mover->selectableByFinger = selectable;
    mover->collider = collider;
    collider->SetEnabled(false);
    selectable->SetEnabled(false);
    drag->SetEnabled(false);

    GameObject* image = b.scene.CreateObject("Image", handle);
    // The mask and the relief are children of this image and inherit its scale, which is why they
    // are placed with `InArt` and the relief has a scale of 1.
    auto* art = AddSprite(image, nullptr, 0, b.perPixel / b.perSpritePixel);
    // The art shows only where the mask covers it, so the piece gets its outline from the mask's
    // shape.
    art->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* component = piece->GetComponent<PuzzlePiece>();
    component->pieceRenderer = art;

    std::shared_ptr<const Sprite> shape = b.services.sprites->Load(p.mask);
    GameObject* maskObject = b.scene.CreateObject("Mask", image);
    maskObject->GetTransform().SetLocalPosition(InArt(b, p.maskCenter));
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = shape;
    component->inPuzzleMask = mask;

    GameObject* reliefObject = b.scene.CreateObject("Relief", image);
    auto* relief = AddSprite(reliefObject, shape, kReliefOrder, 1);
    relief->color = kRelief;
    // Follows the mask by a fixed offset: a mask centred at pixel (100, 50) puts the relief at
    // (106, 44).
    reliefObject->GetTransform().SetLocalPosition(InArt(b, p.maskCenter + kReliefOffset, 0.01f));
    component->fake3D = relief;
}

Puzzle* AddPicture(const Builder& b, GameObject* gallery, const GalleryPictureContent& content) {
    GameObject* root = b.scene.CreateObject("Picture " + content.id, gallery);
    auto* picture = root->AddComponent<Puzzle>();
    picture->id = content.id;
    picture->sprites = b.services.sprites;
    picture->settings = b.services.settings;
    const float scale = b.perPixel / b.perSpritePixel;
    // A picture with the ID "cat" takes its frame from "puzzles/cat_Frame", so the ID has to match
    // the picture's file name.
    picture->frame =
        AddSprite(b.scene.CreateObject("Frame", root),
                  b.services.sprites->Load("puzzles/" + content.id + "_Frame"), kFrameOrder, scale);
    // Starts without a sprite; only the renderer, its order and its scale are set up here.
    picture->completeRenderer =
        AddSprite(b.scene.CreateObject("Complete", root), nullptr, kCompleteOrder, scale);
    picture->nonPieces = {picture->frame};
    for (std::size_t i = 0; i < content.pieces.size(); ++i) {
        GameObject* piece = b.scene.CreateObject("Piece " + std::to_string(i), root);
        // Has to be added before `AddHandle`, which looks this component up on the piece and
        // stores the renderers and the mask in it.
        piece->AddComponent<PuzzlePiece>();
        AddHandle(b, piece, content.pieces[i]);
    }
    return picture;
}

}  // namespace

Parts Build(Scene& scene, const GalleryContent& content, const Services& services) {
    // Has to stay a named variable: its scope then spans the creation and wiring of all objects
    // below and ends only on return.
    Scene::Build build(scene);
    const float perPixel = content.pictureSize / static_cast<float>(content.pixels);
    const Builder b{scene, content, services, perPixel, 1.0f / services.sprites->pixelsPerUnit};
    GameObject* gallery = scene.CreateObject("Gallery");
    gallery->GetTransform().SetPosition(content.firstPosition);
    gallery->GetTransform().SetEulerAngles(content.rotation);
    Parts parts;
    parts.controller = gallery->AddComponent<PuzzleController>();
    PuzzleController& c = *parts.controller;
    c.notepad = services.notepad;
    c.firstPosition = content.firstPosition;
    c.secondPosition = content.secondPosition;
    c.duration = content.duration;
    c.waitDuration = content.waitDuration;

    GameObject* backdrop = scene.CreateObject("Backdrop", gallery);
    const std::shared_ptr<const Sprite> plate = services.sprites->Load("Gallery/Backdrop");
    // Scales the plate by its own width: one that is 10 units wide gets a scale of 3 to reach 30.
    // Without a plate the width counts as 1, and the object is still created.
    const float side = kBackdropSide / (plate ? plate->WorldSize().x : 1.0f);
    AddSprite(backdrop, plate, kBackdropOrder, side)->color = content.backdrop;
    // A local position, so the backdrop keeps its distance from the pictures wherever the gallery
    // is placed or turned.
    backdrop->GetTransform().SetLocalPosition({0, 0, 4});
    // The order in content carries the meaning: the first spot is the forward one and the second
    // the back one. The controller receives them in the same order.
    for (std::size_t i = 0; i < content.destinations.size(); ++i) {
        GameObject* spot = scene.CreateObject(i == 0   ? "Spot Forward"
                                              : i == 1 ? "Spot Back"
                                                       : "Spot",
                                              gallery);
        spot->GetTransform().SetLocalPosition(content.destinations[i]);
        c.grantedDestination.push_back(spot);
    }
    auto* drag = gallery->AddComponent<DragHandle>();
    // The finger does not drag the gallery's root itself; this handle serves `GallerySwipe`, which
    // gets it below together with the controller.
    drag->moveObject = false;
    drag->startDistance = kSwipeStart;
    parts.swipe = gallery->AddComponent<GallerySwipe>();
    parts.swipe->controller = parts.controller;
    parts.swipe->drag = drag;
    parts.swipe->browseDistance = content.browseDistance;
    // Pictures are added in content order, so an index into `parts.pictures` is also the index
    // into `content.pictures`.
    for (const GalleryPictureContent& picture : content.pictures)
        parts.pictures.push_back(AddPicture(b, gallery, picture));
    return parts;
}

}  // namespace tuvelo::GalleryAssembly
