#include "app/desktop/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tuvelo {
namespace {

/// Rays of the one light, coming down from above, a little from the left and behind the
/// camera, so the faces a player looks at are lit and the sides are darker.
const Vector3 kLightDirection = Vector3{0.35f, -1.0f, 0.55f}.Normalized();
constexpr float kAmbient = 0.5f;

/// One triangle or quad ready to draw, with the depth it is sorted by.
struct Primitive {
    std::array<SDL_Vertex, 4> vertices;
    int count = 3;
    SDL_Texture* texture = nullptr;
    float depth = 0;
};

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

/// Maps a camera's screen space (pixels, y up) onto the render target (pixels, y down).
struct Viewport {
    const Camera* camera;
    float scaleX, scaleY, height;

    bool Project(Vector3 world, SDL_FPoint& out, float& depth) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        depth = s.z;
        out = {s.x * scaleX, height - s.y * scaleY};
        return s.z > camera->nearClipPlane;
    }
};

/// Positive for a triangle that faces the viewer (clockwise on a y-down target).
float SignedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

void AddMesh(MeshRenderer& renderer, const Viewport& view, std::vector<Primitive>& out) {
    const Transform& t = renderer.GetTransform();
    const Color base =
        renderer.SharedMaterial() ? renderer.SharedMaterial()->GetColor() : Color::White();
    const Vector3 cameraPosition = view.camera->GetTransform().Position();
    const auto& vertices = renderer.mesh.vertices;
    const auto& indices = renderer.mesh.triangles;
    std::vector<Vector3> world(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        world[i] = t.TransformPoint(vertices[i]);

    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = world[static_cast<std::size_t>(indices[i])];
        const Vector3 b = world[static_cast<std::size_t>(indices[i + 1])];
        const Vector3 c = world[static_cast<std::size_t>(indices[i + 2])];
        Primitive p;
        float da, db, dc;
        if (!view.Project(a, p.vertices[0].position, da) ||
            !view.Project(b, p.vertices[1].position, db) ||
            !view.Project(c, p.vertices[2].position, dc)) {
            continue;
        }
        if (SignedArea(p.vertices[0].position, p.vertices[1].position, p.vertices[2].position) <=
            0) {
            continue;
        }
        Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        if (Vector3::Dot(normal, cameraPosition - a) < 0)
            normal = -normal;
        const float light =
            kAmbient + (1 - kAmbient) * std::max(0.0f, Vector3::Dot(normal, -kLightDirection));
        const SDL_Color color = ToSdl({base.r * light, base.g * light, base.b * light, base.a});
        for (int k = 0; k < 3; ++k)
            p.vertices[static_cast<std::size_t>(k)].color = color;
        p.depth = (da + db + dc) / 3.0f;
        out.push_back(p);
    }
}

void AddSprite(SpriteRenderer& renderer, SDL_Texture* texture, const Viewport& view,
               std::vector<Primitive>& out) {
    const Sprite& sprite = *renderer.sprite;
    const Vector2 size = sprite.WorldSize();
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const std::array<Vector3, 4> corners{Vector3{left, bottom, 0},
                                         {left, bottom + size.y, 0},
                                         {left + size.x, bottom + size.y, 0},
                                         {left + size.x, bottom, 0}};
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Primitive p;
    p.count = 4;
    p.texture = texture;
    float nearest = 1e30f;
    for (std::size_t k = 0; k < 4; ++k) {
        float d;
        if (!view.Project(renderer.GetTransform().TransformPoint(corners[k]),
                          p.vertices[k].position, d)) {
            return;
        }
        nearest = std::min(nearest, d);
        SDL_FPoint tex = uv[k];
        if (renderer.flipX)
            tex.x = 1 - tex.x;
        if (renderer.flipY)
            tex.y = 1 - tex.y;
        p.vertices[k].tex_coord = tex;
        p.vertices[k].color = ToSdl(renderer.color);
    }
    // A picture seen from behind is hidden by the body it sits on.
    if (SignedArea(p.vertices[0].position, p.vertices[1].position, p.vertices[2].position) <= 0) {
        return;
    }
    // Sorted by its nearest corner: nearer than either triangle of the face it lies on (each
    // has a farther corner), so the whole picture is drawn after that face.
    p.depth = nearest - 0.001f;
    out.push_back(p);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [path, texture] : _textures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SceneRenderer::Texture(const std::string& contentPath) {
    auto it = _textures.find(contentPath);
    if (it != _textures.end())
        return it->second;
    const std::string file = (DefaultContentDir() / contentPath).string();
    SDL_Texture* texture = IMG_LoadTexture(_renderer, file.c_str());
    if (!texture)
        Log::Error("cannot load the picture " + file + ": " + IMG_GetError());
    _textures[contentPath] = texture;
    return texture;
}

void SceneRenderer::Draw(Scene& scene, int targetWidth, int targetHeight, bool world) {
    std::vector<Camera*> cameras = Camera::AllCameras(scene);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const auto meshes = scene.FindObjectsOfType<MeshRenderer>();
    const auto sprites = scene.FindObjectsOfType<SpriteRenderer>();
    std::vector<Primitive> primitives;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // The first camera clears the picture; a later one with an opaque background replaces
        // it (the tower view), one without draws over it.
        if (i == 0 || camera.backgroundColor.a >= 1) {
            const SDL_Color bg = ToSdl(camera.backgroundColor);
            SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(_renderer);
        }
        const Viewport view{&camera, static_cast<float>(targetWidth) / camera.PixelWidth(),
                            static_cast<float>(targetHeight) / camera.PixelHeight(),
                            static_cast<float>(targetHeight)};
        primitives.clear();
        if (!world)
            continue;
        for (MeshRenderer* m : meshes) {
            if (m->IsVisible())
                AddMesh(*m, view, primitives);
        }
        for (SpriteRenderer* s : sprites) {
            if (!s->IsVisible() || !s->sprite)
                continue;
            if (SDL_Texture* texture = Texture(s->sprite->texturePath)) {
                AddSprite(*s, texture, view, primitives);
            }
        }
        std::stable_sort(primitives.begin(), primitives.end(),
                         [](const Primitive& a, const Primitive& b) { return a.depth > b.depth; });
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        for (const Primitive& p : primitives) {
            SDL_RenderGeometry(_renderer, p.texture, p.vertices.data(), p.count,
                               p.count == 4 ? kQuad : nullptr, p.count == 4 ? 6 : 0);
        }
    }
}

}  // namespace tuvelo
