#include "app/desktop/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/desktop/TextureAtlas.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace tuvelo {
namespace scene_drawing {

/// Rays of the one light, coming down from above, a little from the left and behind the
/// camera, so the faces a player looks at are lit and the sides are darker.
const Vector3 kLightDirection = Vector3{0.35f, -1.0f, 0.55f}.Normalized();
constexpr float kAmbient = 0.5f;

/// One triangle or quad ready to draw, with where it stands in the drawing order.
struct Primitive {
    std::array<SDL_Vertex, 4> vertices;
    int count = 3;
    SDL_Texture* texture = nullptr;
    SortingKey key;
    /// Drawn only inside the masks whose range holds its sorting.
    bool masked = false;
};

const int kQuad[6] = {0, 1, 2, 0, 2, 3};

void DrawPrimitive(SDL_Renderer* renderer, const Primitive& p) {
    SDL_RenderGeometry(renderer, p.texture, p.vertices.data(), p.count,
                       p.count == 4 ? kQuad : nullptr, p.count == 4 ? 6 : 0);
}

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

/// Maps a camera's screen space (pixels, y up) onto the render target (pixels, y down).
struct Viewport {
    const Camera* camera;
    Camera::ScreenProjection toScreen;
    float scaleX, scaleY, height;

    bool Project(Vector3 world, SDL_FPoint& out, float& depth) const {
        const Vector3 s = toScreen(world);
        depth = s.z;
        out = {s.x * scaleX, height - s.y * scaleY};
        return s.z > camera->nearClipPlane;
    }
};

/// Positive for a triangle that faces the viewer (clockwise on a y-down target).
float SignedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

/// The mesh's lit triangles; with `texture` (its material's) on a mesh that maps one, each
/// triangle shows its part of the picture, tinted by the material's colour and the light.
void AddMesh(MeshRenderer& renderer, const TextureAtlas::Region* picture,
             const TextureAtlas::Region* white, const Viewport& view, std::vector<Vector3>& world,
             std::vector<Primitive>& out) {
    const Transform& t = renderer.GetTransform();
    const Color base =
        renderer.SharedMaterial() ? renderer.SharedMaterial()->GetColor() : Color::White();
    const Vector3 cameraPosition = view.camera->GetTransform().Position();
    const auto& vertices = renderer.mesh.vertices;
    const auto& indices = renderer.mesh.triangles;
    const auto& uv = renderer.mesh.uv;
    if (uv.size() != indices.size() || (picture && !picture->texture))
        picture = nullptr;
    // Flat faces sample a white spot of the pictures' page, so they need no texture switch.
    const TextureAtlas::Region* region = picture ? picture : white;
    const Matrix4 toWorld = t.LocalToWorldMatrix();
    world.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        world[i] = toWorld.MultiplyPoint3x4(vertices[i]);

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
        for (std::size_t k = 0; k < 3; ++k) {
            p.vertices[k].color = color;
            if (region != nullptr)
                p.vertices[k].tex_coord =
                    region->Map(picture ? SDL_FPoint{uv[i + k].x, uv[i + k].y} : SDL_FPoint{});
        }
        p.texture = region ? region->texture : nullptr;
        p.key.depth = (da + db + dc) / 3.0f;
        out.push_back(p);
    }
}

/// The quad of a sprite as `transform` places it; false when a corner lies behind the camera
/// or the picture is seen from behind (then it is hidden by the body it sits on).
bool SpriteQuad(const Transform& transform, const Sprite& sprite, bool flipX, bool flipY,
                Color color, const TextureAtlas::Region& picture, const Viewport& view,
                Primitive& p) {
    const Vector2 size = sprite.WorldSize();
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const std::array<Vector3, 4> corners{Vector3{left, bottom, 0},
                                         {left, bottom + size.y, 0},
                                         {left + size.x, bottom + size.y, 0},
                                         {left + size.x, bottom, 0}};
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    p.count = 4;
    p.texture = picture.texture;
    const Matrix4 toWorld = transform.LocalToWorldMatrix();
    float nearest = 1e30f;
    for (std::size_t k = 0; k < 4; ++k) {
        float d;
        if (!view.Project(toWorld.MultiplyPoint3x4(corners[k]), p.vertices[k].position, d))
            return false;
        nearest = std::min(nearest, d);
        SDL_FPoint tex = uv[k];
        if (flipX)
            tex.x = 1 - tex.x;
        if (flipY)
            tex.y = 1 - tex.y;
        p.vertices[k].tex_coord = picture.Map(tex);
        p.vertices[k].color = ToSdl(color);
    }
    // Sorted by its nearest corner: nearer than either triangle of the face it lies on (each
    // has a farther corner), so the whole picture is drawn after that face.
    p.key.depth = nearest - 0.001f;
    return SignedArea(p.vertices[0].position, p.vertices[1].position, p.vertices[2].position) > 0;
}

void AddSprite(SpriteRenderer& renderer, const TextureAtlas::Region& picture, const Viewport& view,
               std::vector<Primitive>& out) {
    Primitive p;
    if (!SpriteQuad(renderer.GetTransform(), *renderer.sprite, renderer.flipX, renderer.flipY,
                    renderer.color, picture, view, p)) {
        return;
    }
    p.key.layer = renderer.SortingLayerId();
    p.key.order = renderer.sortingOrder;
    p.masked = renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    out.push_back(p);
}

bool SameQuad(const Primitive& a, const Primitive& b) {
    if (a.texture != b.texture || a.count != b.count)
        return false;
    for (int k = 0; k < a.count; ++k) {
        const SDL_Vertex& u = a.vertices[static_cast<std::size_t>(k)];
        const SDL_Vertex& v = b.vertices[static_cast<std::size_t>(k)];
        const bool same = u.position.x == v.position.x && u.position.y == v.position.y &&
                          u.tex_coord.x == v.tex_coord.x && u.tex_coord.y == v.tex_coord.y &&
                          u.color.r == v.color.r && u.color.g == v.color.g &&
                          u.color.b == v.color.b && u.color.a == v.color.a;
        if (!same)
            return false;
    }
    return true;
}

/// The pixels a run of primitives covers on a target of `width` x `height`; empty when none.
SDL_Rect Cover(const Primitive* begin, const Primitive* end, int width, int height) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Primitive* p = begin; p != end; ++p) {
        for (int k = 0; k < p->count; ++k) {
            const SDL_FPoint v = p->vertices[static_cast<std::size_t>(k)].position;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
    }
    const int left = std::max(0, static_cast<int>(x0) - 1);
    const int top = std::max(0, static_cast<int>(y0) - 1);
    const int right = std::min(width, static_cast<int>(x1) + 2);
    const int bottom = std::min(height, static_cast<int>(y1) + 2);
    return right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top}
                                        : SDL_Rect{0, 0, 0, 0};
}

/// Draws runs of masked sprites: the sprites into one target, the union of their masks into
/// another, the first multiplied by the second's coverage, and the result over the frame.
/// SDL has no stencil, so two targets of the frame's size stand in for one.
class MaskCompositor {
public:
    explicit MaskCompositor(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~MaskCompositor() { Release(); }
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    /// False (logged once) when the renderer cannot do it; the run is then drawn unmasked.
    bool Draw(const Primitive* begin, const Primitive* end, const std::vector<Primitive>& masks,
              int width, int height);

private:
    bool Prepare(int width, int height);
    void Clear(SDL_Texture* target, const SDL_Rect& area);
    void Release();

    SDL_Renderer* _renderer;
    SDL_Texture* _content = nullptr;
    SDL_Texture* _coverage = nullptr;
    int _width = 0, _height = 0;
    bool _failed = false;
};

bool MaskCompositor::Prepare(int width, int height) {
    if (_failed)
        return false;
    if (_content != nullptr && width == _width && height == _height)
        return true;
    Release();
    const auto multiply = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const auto premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_RenderTargetSupported(_renderer)) {
        _content = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height);
        _coverage = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      width, height);
    }
    if (_content == nullptr || _coverage == nullptr ||
        SDL_SetTextureBlendMode(_content, premultiplied) != 0 ||
        SDL_SetTextureBlendMode(_coverage, multiply) != 0) {
        Log::Error(std::string("sprite masks need render targets and custom blending, which "
                               "this renderer lacks; masked sprites are drawn whole (") +
                   SDL_GetError() + ")");
        _failed = true;
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void MaskCompositor::Clear(SDL_Texture* target, const SDL_Rect& area) {
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool MaskCompositor::Draw(const Primitive* begin, const Primitive* end,
                          const std::vector<Primitive>& masks, int width, int height) {
    if (!Prepare(width, height))
        return false;
    SDL_Rect area = Cover(begin, end, width, height);
    const SDL_Rect maskArea = Cover(masks.data(), masks.data() + masks.size(), width, height);
    if (!SDL_IntersectRect(&area, &maskArea, &area))
        return true;  // nothing of the run lies inside a mask
    SDL_Texture* frame = SDL_GetRenderTarget(_renderer);
    Clear(_coverage, area);
    for (const Primitive& mask : masks)
        DrawPrimitive(_renderer, mask);
    Clear(_content, area);
    for (const Primitive* p = begin; p != end; ++p) {
        // The pieces of a picture all show the whole art, each through its own mask: the same
        // quad drawn once already covers every mask of the run.
        if (std::none_of(begin, p, [p](const Primitive& q) { return SameQuad(q, *p); }))
            DrawPrimitive(_renderer, *p);
    }
    SDL_RenderCopy(_renderer, _coverage, &area, &area);
    SDL_SetRenderTarget(_renderer, frame);
    SDL_RenderCopy(_renderer, _content, &area, &area);
    return true;
}

void MaskCompositor::Release() {
    for (SDL_Texture** t : {&_content, &_coverage}) {
        if (*t != nullptr)
            SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

/// The quads of the masks whose range holds `key`, seen through `view`.
std::vector<Primitive> MaskQuads(SceneRenderer& renderer, const std::vector<SpriteMask*>& masks,
                                 const SortingKey& key, const Viewport& view) {
    std::vector<Primitive> quads;
    for (const SpriteMask* mask : masks) {
        if (!mask->IsInRange(key.layer, key.order))
            continue;
        Primitive p;
        if (SDL_Texture* texture = renderer.Texture(mask->sprite->texturePath);
            texture && SpriteQuad(mask->GetTransform(), *mask->sprite, false, false, Color::White(),
                                  TextureAtlas::Region{texture}, view, p)) {
            quads.push_back(p);
        }
    }
    return quads;
}

}  // namespace scene_drawing

using namespace scene_drawing;

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : _renderer(renderer),
      _masks(std::make_unique<MaskCompositor>(renderer)),
      _atlas(std::make_unique<TextureAtlas>(renderer)) {
    _atlas->White();  // first, so that it shares the first page with the letters
}

SceneRenderer::~SceneRenderer() {
    for (auto& [path, texture] : _textures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
}

namespace {

SDL_Surface* LoadPicture(const std::string& contentPath) {
    const std::string file = (DefaultContentDir() / contentPath).string();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface)
        Log::Error("cannot load the picture " + file + ": " + IMG_GetError());
    return surface;
}

}  // namespace

SDL_Texture* SceneRenderer::Texture(const std::string& contentPath) {
    auto it = _textures.find(contentPath);
    if (it != _textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = LoadPicture(contentPath)) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
    }
    _textures[contentPath] = texture;
    return texture;
}

const TextureAtlas::Region& SceneRenderer::Picture(const std::string& contentPath) {
    auto it = _pictures.find(contentPath);
    if (it != _pictures.end())
        return it->second;
    TextureAtlas::Region region;
    if (_textures.find(contentPath) == _textures.end()) {
        if (SDL_Surface* surface = LoadPicture(contentPath)) {
            if (auto packed = _atlas->Add(surface)) {
                region = *packed;
            } else {
                _textures[contentPath] = SDL_CreateTextureFromSurface(_renderer, surface);
                region.texture = _textures[contentPath];
            }
            SDL_FreeSurface(surface);
        } else {
            _textures[contentPath] = nullptr;  // reported once
        }
    } else {
        region.texture = _textures[contentPath];
    }
    return _pictures[contentPath] = region;
}

void SceneRenderer::DrawBatched(const Primitive* begin, const Primitive* end) {
    // One call for a run that shares a texture: the renderer draws it in one go, and the
    // triangles still blend in their sorted order.
    while (begin != end) {
        const Primitive* run = begin;
        _batchVertices.clear();
        _batchIndices.clear();
        for (; run != end && run->texture == begin->texture; ++run) {
            const int base = static_cast<int>(_batchVertices.size());
            _batchVertices.insert(_batchVertices.end(), run->vertices.begin(),
                                  run->vertices.begin() + run->count);
            if (run->count == 4) {
                for (int k : kQuad)
                    _batchIndices.push_back(base + k);
            } else {
                for (int k = 0; k < 3; ++k)
                    _batchIndices.push_back(base + k);
            }
        }
        SDL_RenderGeometry(_renderer, begin->texture, _batchVertices.data(),
                           static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                           static_cast<int>(_batchIndices.size()));
        begin = run;
    }
}

void SceneRenderer::Draw(Scene& scene, int targetWidth, int targetHeight, bool world) {
    std::vector<Camera*> cameras = Camera::AllCameras(scene);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const auto meshes = scene.FindObjectsOfType<MeshRenderer>();
    const auto sprites = scene.FindObjectsOfType<SpriteRenderer>();
    std::vector<SpriteMask*> masks = scene.FindObjectsOfType<SpriteMask>();
    std::erase_if(masks,
                  [](const SpriteMask* m) { return !m->IsActiveAndEnabled() || !m->sprite; });
    std::vector<Primitive>& primitives = _primitives;
    const std::optional<TextureAtlas::Region> white = _atlas->White();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // The first camera clears the picture; a later one with an opaque background replaces
        // it (the tower view), one without draws over it.
        if (i == 0 || camera.backgroundColor.a >= 1) {
            const SDL_Color bg = ToSdl(camera.backgroundColor);
            SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(_renderer);
        }
        const Viewport view{&camera, camera.Projection(),
                            static_cast<float>(targetWidth) / camera.PixelWidth(),
                            static_cast<float>(targetHeight) / camera.PixelHeight(),
                            static_cast<float>(targetHeight)};
        primitives.clear();
        if (!world)
            continue;
        for (MeshRenderer* m : meshes) {
            if (!m->IsVisible())
                continue;
            const Material* material = m->SharedMaterial().get();
            const TextureAtlas::Region* picture = material && !material->mainTexture.empty()
                                                      ? &Picture(material->mainTexture)
                                                      : nullptr;
            AddMesh(*m, picture, white ? &*white : nullptr, view, _meshPoints, primitives);
        }
        for (SpriteRenderer* s : sprites) {
            if (!s->IsVisible() || !s->sprite)
                continue;
            if (const TextureAtlas::Region& picture = Picture(s->sprite->texturePath);
                picture.texture) {
                AddSprite(*s, picture, view, primitives);
            }
        }
        std::stable_sort(
            primitives.begin(), primitives.end(),
            [](const Primitive& a, const Primitive& b) { return a.key.DrawsBefore(b.key); });
        for (std::size_t k = 0; k < primitives.size();) {
            const Primitive& first = primitives[k];
            std::size_t end = k + 1;
            if (first.masked) {
                while (end < primitives.size() && primitives[end].masked &&
                       primitives[end].key.SameSorting(first.key)) {
                    ++end;
                }
                if (_masks->Draw(&primitives[k], primitives.data() + end,
                                 MaskQuads(*this, masks, first.key, view), targetWidth,
                                 targetHeight)) {
                    k = end;
                    continue;
                }
            }
            if (!first.masked) {
                while (end < primitives.size() && !primitives[end].masked)
                    ++end;
            }
            DrawBatched(primitives.data() + k, primitives.data() + end);
            k = end;
        }
    }
}

}  // namespace tuvelo
