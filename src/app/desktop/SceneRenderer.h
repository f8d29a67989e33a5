#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/TextureAtlas.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tuvelo {

class Scene;
namespace scene_drawing {
class MaskCompositor;
struct Primitive;
}  // namespace scene_drawing

/// Draws what the scene's render data holds through SDL's geometry renderer: meshes as lit,
/// flat-shaded triangles (showing their material's texture where it has one) and sprites as
/// textured quads, all seen through the scene's cameras
/// and sorted by sorting layer, order and then back to front. Sprites set to be masked show
/// only inside the sprite masks whose range holds them. Works on any SDL renderer, Mesa's
/// software one included (masks need render targets and custom blend modes).
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws into the current render target of `targetWidth` x `targetHeight` pixels; the
    /// cameras' screen space (the input's screen size) is stretched onto it.
    /// Without `world`, only the first camera's background: a full-screen panel hides the rest.
    void Draw(Scene& scene, int targetWidth, int targetHeight, bool world = true);

    /// The texture of a picture below the content folder, loaded once; none when unreadable.
    SDL_Texture* Texture(const std::string& contentPath);
    /// The picture for the world: on a shared page when it is small, else its own texture
    /// (none when unreadable, reported once).
    const TextureAtlas::Region& Picture(const std::string& contentPath);

private:
    SDL_Renderer* _renderer;
    std::map<std::string, SDL_Texture*> _textures;
    void DrawBatched(const scene_drawing::Primitive* begin, const scene_drawing::Primitive* end);

    std::unique_ptr<scene_drawing::MaskCompositor> _masks;
    std::unique_ptr<TextureAtlas> _atlas;
    std::map<std::string, TextureAtlas::Region> _pictures;
    // Kept from frame to frame, so a steady frame allocates nothing for them.
    std::vector<Vector3> _meshPoints;
    std::vector<scene_drawing::Primitive> _primitives;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
};

}  // namespace tuvelo
