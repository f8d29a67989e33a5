#pragma once

#include <memory>

struct SDL_Renderer;

namespace tuvelo {

class Scene;

/// Draws the scene's canvases over the 3D picture with SDL's geometry renderer: images as
/// pictures or plain (rounded) shapes, filled to their fill amount, text through SDL2_ttf in
/// DejaVu Sans, all tinted by their colour, their button's state and their canvas groups'
/// opacity. Rendered text is kept by string, pixel size, style and wrap width, and tinted
/// as it is drawn; text not drawn for a while is let go.
class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws into the current render target of `targetWidth` x `targetHeight` pixels; the
    /// screen space (the input's screen size) is stretched onto it, so a screenshot target
    /// five times the window's size gets the same picture, five times as sharp.
    void Draw(Scene& scene, int targetWidth, int targetHeight);

private:
    struct Cache;
    SDL_Renderer* _renderer;
    std::unique_ptr<Cache> _cache;
};

}  // namespace tuvelo
