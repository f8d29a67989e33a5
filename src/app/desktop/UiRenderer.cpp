/*
 * Draws the scene's UI graphics over the current render target, in the order the hit test's draw
 * list gives them. Draw turns each item's screen quad into target pixels and picks the drawing by
 * the graphic's type. Images and text become convex polygons in a unit square and end in
 * DrawPolygon, while particles go out as one batch of quads. The cache owns the pictures, fonts
 * and rendered strings between frames, and its frame counter decides when an unused string is
 * dropped. The SDL renderer must outlive this object, because the cached textures belong to it.
 */
#include "app/desktop/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ContentFile.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiParticles.h"

namespace tuvelo {
namespace {

/// Frames a rendered text may go undrawn before its texture is let go.
constexpr int kTextKeepFrames = 300;

// Clamps before scaling, since a value above 1 would not fit a byte. Adding 0.5 rounds to the
// nearest step: 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

/// A point of a widget in its own unit square (u right, v up), and the texture coordinate.
struct LocalPoint {
    float u, v;
};

/// The widget's quad on the render target: corners bottom-left, top-left, top-right,
/// bottom-right, in target pixels (y down). Widgets only scale and turn, so it is a
/// parallelogram and any unit-square point maps linearly.
struct TargetQuad {
    SDL_FPoint bl, tl, tr, br;

    // Walks from the bottom-left corner along the bottom and left edges, so the top-right corner
    // is not needed. Points outside 0 to 1 carry on along the same lines, which particles rely on.
    SDL_FPoint At(LocalPoint p) const {
        return {bl.x + (br.x - bl.x) * p.u + (tl.x - bl.x) * p.v,
                bl.y + (br.y - bl.y) * p.u + (tl.y - bl.y) * p.v};
    }
    // Edge lengths rather than differences in x and y, so a turned widget keeps its true size in
    // pixels.
    float Width() const { return std::hypot(br.x - bl.x, br.y - bl.y); }
    float Height() const { return std::hypot(tl.x - bl.x, tl.y - bl.y); }
};

// Scales screen points to the target and flips y, as the screen's runs up and the target's down.
// With a 1920x1080 screen on a 960x540 target, (100, 200) becomes (50, 440).
TargetQuad ToTarget(const UiQuad& screen, float sx, float sy, float targetHeight) {
    auto map = [&](Vector2 p) { return SDL_FPoint{p.x * sx, targetHeight - p.y * sy}; };
    return {map(screen[0]), map(screen[1]), map(screen[2]), map(screen[3])};
}

/// A rectangle of the unit square with its corners rounded by (ru, rv), counter-clockwise.
std::vector<LocalPoint> RoundedRect(float ru, float rv, int segments) {
    // Without a radius the plain four corners do, in the same counter-clockwise order.
    if (ru <= 0 || rv <= 0)
        return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<LocalPoint> out;
    // Arc centres from the bottom right round to the bottom left. The order must match the start
    // angles below, which begin at -90 degrees and grow by 90 per corner.
    const LocalPoint centres[4] = {{1 - ru, rv}, {1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        // Both ends of the arc are included, so a corner gives segments + 1 points and the
        // straight edges arise between neighbouring arcs. `segments` must be above zero, as it
        // divides the angle.
        for (int i = 0; i <= segments; ++i) {
            const float a =
                start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(
                {centres[corner].u + ru * std::cos(a), centres[corner].v + rv * std::sin(a)});
        }
    }
    return out;
}

/// Keeps the part of a convex polygon where `keep` holds for the edge test `side(p) >= 0`.
template <typename Side>
std::vector<LocalPoint> Clip(const std::vector<LocalPoint>& polygon, Side side) {
    // Goes round the edges, keeping start points that are inside and adding a point where an edge
    // crosses the border. The result stays convex, as DrawPolygon needs, and is empty when nothing
    // is inside.
    std::vector<LocalPoint> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const LocalPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float da = side(a), db = side(b);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is never zero. With da = 0.25 and db = -0.75
            // the crossing lies a quarter of the way from a to b.
            const float t = da / (da - db);
            out.push_back({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
        }
    }
    return out;
}

/// The part of the unit square a filled image shows.
std::vector<LocalPoint> ClipToFill(const std::vector<LocalPoint>& polygon, const Image& image) {
    if (image.type != Image::Type::Filled)
        return polygon;
    const float f = image.FillAmount();
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    const bool fromEnd = image.fillOrigin == 1;
    // The side value is the distance inside the fill border. For a fill of 0.25, the near origin
    // keeps x up to 0.25 and origin 1 keeps x from 0.75 on.
    return Clip(polygon, [=](LocalPoint p) {
        const float x = horizontal ? p.u : p.v;
        return fromEnd ? x - (1 - f) : f - x;
    });
}

}  // namespace

namespace {

// The map owns the returned texture; callers must not destroy it, and must expect null for a
// picture that failed to load.
SDL_Texture* Picture(SDL_Renderer* renderer, std::map<std::string, SDL_Texture*>& pictures,
                     const std::string& contentPath) {
    auto it = pictures.find(contentPath);
    if (it != pictures.end())
        return it->second;
    const std::string file = (DefaultContentDir() / contentPath).string();
    SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str());
    if (!texture)
        Log::Error("cannot load the picture " + file + ": " + IMG_GetError());
    pictures[contentPath] = texture;  // a failure is remembered, so it is reported once
    return texture;
}

// Draws the polygon as a fan of triangles from its first point, which covers it correctly only
// when it is convex. Without a texture it is filled with the plain colour; with one, the colour
// tints it.
void DrawPolygon(SDL_Renderer* renderer, SDL_Texture* texture, const TargetQuad& quad,
                 const std::vector<LocalPoint>& polygon, LocalPoint uvMin, LocalPoint uvMax,
                 SDL_Color color) {
    // A clipped polygon may have too few points left to make a triangle.
    if (polygon.size() < 3)
        return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (const LocalPoint& p : polygon) {
        SDL_Vertex v;
        v.position = quad.At(p);
        v.color = color;
        // Texture rows run top down; the unit square's v runs up.
        v.tex_coord = {uvMin.u + (uvMax.u - uvMin.u) * p.u,
                       1 - (uvMin.v + (uvMax.v - uvMin.v) * p.v)};
        vertices.push_back(v);
    }
    std::vector<int> indices;
    // Four points give the triangles 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

/// Every piece as a turned quad of its colour, all in one geometry call. Pieces are placed in
/// the widget's unit square (they may lie outside it), which maps linearly onto the target.
void DrawParticles(SDL_Renderer* renderer, const UiParticles& particles, const TargetQuad& quad,
                   Vector2 units, Color tint) {
    if (units.x <= 0 || units.y <= 0 || particles.Particles().empty())
        return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles.Particles().size() * 4);
    indices.reserve(particles.Particles().size() * 6);
    for (const UiParticles::Particle& p : particles.Particles()) {
        const float a = p.angle * kDeg2Rad;
        // Half the piece's width and height as turned vectors; adding and subtracting them from
        // the position gives the corners. The turn happens in widget units, before the widget's
        // own scale and turn are applied.
        const Vector2 ax{std::cos(a) * p.size.x * 0.5f, std::sin(a) * p.size.x * 0.5f};
        const Vector2 ay{-std::sin(a) * p.size.y * 0.5f, std::cos(a) * p.size.y * 0.5f};
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                      p.color.a * tint.a * p.Alpha(particles.fadeFraction)};
        if (c.a <= 0.001f)
            continue;
        // Taken from the vertices so far and not from the piece's number, because faded pieces are
        // skipped and add none.
        const int base = static_cast<int>(vertices.size());
        for (const Vector2 corner : {p.position - ax - ay, p.position - ax + ay,
                                     p.position + ax + ay, p.position + ax - ay}) {
            SDL_Vertex v{};
            // Dividing by the widget's size turns its units into the unit square that At expects.
            v.position = quad.At({corner.x / units.x, corner.y / units.y});
            v.color = ToSdl(c);
            vertices.push_back(v);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
}

}  // namespace

// What is kept from frame to frame. It owns its textures and fonts, and the renderer's destructor
// releases them.
struct UiRenderer::Cache {
    // Holds what shapes the rendered pixels. Colour is left out because strings are rendered white
    // and tinted when drawn, so a colour fade reuses one texture.
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth;  // 0: one line
        int align;
        bool operator<(const TextKey& o) const {
            return std::tie(text, pixelSize, bold, wrapWidth, align) <
                   std::tie(o.text, o.pixelSize, o.bold, o.wrapWidth, o.align);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // The value of `frame` when the string was last drawn, for dropping it later.
        int lastFrame = 0;
    };

    std::map<std::string, SDL_Texture*> pictures;
    // Keyed by bold and pixel size. A font that could not be opened stays here as null.
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::map<TextKey, TextTexture> texts;
    SDL_Renderer* renderer = nullptr;
    bool ttfReady = false;
    // Shared by all fonts and sizes, so only the first failure to open one is logged.
    bool fontFailed = false;
    int frame = 0;

    void DrawImage(const Image& image, const TargetQuad& quad, Vector2 units, SDL_Color color);
    void DrawText(const Text& text, const TargetQuad& quad, Vector2 units, SDL_Color color);
    TTF_Font* Font(bool bold, int pixelSize);
};

UiRenderer::UiRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _cache(std::make_unique<Cache>()) {
    _cache->renderer = renderer;
    _cache->ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_cache->ttfReady)
        Log::Error(std::string("cannot draw text: ") + TTF_GetError());
}

UiRenderer::~UiRenderer() {
    for (auto& [path, texture] : _cache->pictures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : _cache->texts) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    // Fonts must be closed while the font library is still running, hence before TTF_Quit.
    for (auto& [key, font] : _cache->fonts) {
        if (font)
            TTF_CloseFont(font);
    }
    if (_cache->ttfReady)
        TTF_Quit();
}

void UiRenderer::Draw(Scene& scene, int targetWidth, int targetHeight) {
    // Without an input system the default screen size stands in for the real one.
    const Input* input = scene.GetSystem<Input>();
    const float screenW =
        static_cast<float>(input ? input->ScreenWidth() : Input::kDefaultScreenWidth);
    const float screenH =
        static_cast<float>(input ? input->ScreenHeight() : Input::kDefaultScreenHeight);
    const float sx = static_cast<float>(targetWidth) / screenW;
    const float sy = static_cast<float>(targetHeight) / screenH;
    ++_cache->frame;
    // Geometry without a texture takes the renderer's own blend mode, so this is what lets plain
    // images and particles be see-through.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    for (const UiDrawItem& item : UiHitTest::DrawList(scene)) {
        const Color color = item.graphic->DrawColor();
        if (color.a <= 0.001f)
            continue;
        const TargetQuad quad = ToTarget(item.screen, sx, sy, static_cast<float>(targetHeight));
        // Besides skipping what is too small to see, this keeps the sizes above zero, and the
        // drawing methods below divide by them.
        if (item.size.x <= 0 || item.size.y <= 0 || quad.Width() < 0.5f || quad.Height() < 0.5f) {
            continue;
        }
        // A graphic of some other type draws nothing.
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            _cache->DrawImage(*image, quad, item.size, ToSdl(color));
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            _cache->DrawText(*text, quad, item.size, ToSdl(color));
        } else if (auto* particles = dynamic_cast<const UiParticles*>(item.graphic)) {
            DrawParticles(_renderer, *particles, quad, item.size, color);
        }
    }
    // Let go of text that has not been drawn for a while (count-ups make many strings).
    for (auto it = _cache->texts.begin(); it != _cache->texts.end();) {
        // A string last drawn in frame 10 goes in frame 311. Strings that failed to render are
        // dropped the same way, and so get another try if they come back later.
        if (_cache->frame - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = _cache->texts.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Cache::DrawImage(const Image& image, const TargetQuad& quad, Vector2 units,
                                  SDL_Color color) {
    SDL_Texture* texture = nullptr;
    LocalPoint lo{0, 0}, hi{1, 1};
    // An image without a sprite is a plain coloured shape; one whose picture cannot be loaded is
    // not drawn at all.
    if (image.sprite) {
        texture = Picture(renderer, pictures, image.sprite->texturePath);
        if (!texture)
            return;
    }
    // Inside the rectangle, the part the picture takes when it keeps its proportions.
    LocalPoint boxMin{0, 0}, boxMax{1, 1};
    if (image.sprite && image.preserveAspect && image.sprite->width > 0 &&
        image.sprite->height > 0) {
        const float pictureAspect =
            static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
        const float rectAspect = quad.Width() / quad.Height();
        // A picture wider than the rectangle keeps the full width and is centred in height. A
        // 200x100 picture in a square has aspect 2 against 1, so h is 0.5 and the box runs from
        // 0.25 to 0.75.
        if (pictureAspect > rectAspect) {
            const float h = rectAspect / pictureAspect;
            boxMin.v = (1 - h) / 2;
            boxMax.v = boxMin.v + h;
        } else {
            const float w = pictureAspect / rectAspect;
            boxMin.u = (1 - w) / 2;
            boxMax.u = boxMin.u + w;
        }
    }
    // In widget units, and at most half the shorter side, as larger arcs would run into each
    // other.
    const float radius = std::min(image.cornerRadius, std::min(units.x, units.y) / 2);
    const float cornerPixels = radius * quad.Height() / units.y;
    // About one segment for every three pixels of radius: 24 pixels give 8. The limits keep small
    // corners round and large ones cheap.
    const int segments = std::clamp(static_cast<int>(cornerPixels / 3), 3, 16);
    std::vector<LocalPoint> polygon =
        ClipToFill(RoundedRect(radius / units.x, radius / units.y, segments), image);
    // The unit square of the box is the picture's; map the polygon into the box.
    const TargetQuad box{quad.At(boxMin), quad.At({boxMin.u, boxMax.v}), quad.At(boxMax),
                         quad.At({boxMax.u, boxMin.v})};
    DrawPolygon(renderer, texture, box, polygon, lo, hi, color);
}

void UiRenderer::Cache::DrawText(const Text& text, const TargetQuad& quad, Vector2 units,
                                 SDL_Color color) {
    if (text.text.empty() || !ttfReady)
        return;
    // Rendering at the size in target pixels keeps letters sharp. At 1.5 pixels per unit, font
    // size 24 is rendered at 36.
    const float pixelsPerUnit = quad.Height() / units.y;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)), 4, 512);
    // The alignments are taken as three rows of three: value 5 gives column 2 and row 1, so right
    // and middle.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    // Counted in target pixels, so a widget that changes width gets a new texture. At least 1,
    // because 0 stands for a single line.
    const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(quad.Width())) : 0;

    const Cache::TextKey key{text.text, pixelSize, text.bold, wrapWidth, column};
    auto it = texts.find(key);
    if (it == texts.end()) {
        Cache::TextTexture entry;
        if (TTF_Font* font = Font(text.bold, pixelSize)) {
            // The font is shared by strings of the same size and weight, so the alignment is set
            // anew before each rendering.
            TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* surface =
                wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), white,
                                                               static_cast<Uint32>(wrapWidth))
                              : TTF_RenderUTF8_Blended(font, text.text.c_str(), white);
            if (surface) {
                entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        // Stored even when rendering failed, so a string that cannot be drawn is not tried again
        // every frame.
        it = texts.emplace(key, entry).first;
    }
    Cache::TextTexture& entry = it->second;
    entry.lastFrame = frame;
    if (!entry.texture || entry.width <= 0 || entry.height <= 0)
        return;

    // Text too big for its rectangle is drawn smaller, never clipped.
    const float fit = std::min({1.0f, quad.Width() / static_cast<float>(entry.width),
                                quad.Height() / static_cast<float>(entry.height)});
    const float w = static_cast<float>(entry.width) * fit / quad.Width();
    const float h = static_cast<float>(entry.height) * fit / quad.Height();
    const float u0 = column == 0 ? 0 : column == 1 ? (1 - w) / 2 : 1 - w;
    // v runs up, so the upper row starts at 1 - h and the lower one at 0.
    const float v0 = row == 0 ? 1 - h : row == 1 ? (1 - h) / 2 : 0;
    const TargetQuad box{quad.At({u0, v0}), quad.At({u0, v0 + h}), quad.At({u0 + w, v0 + h}),
                         quad.At({u0 + w, v0})};
    DrawPolygon(renderer, entry.texture, box, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0}, {1, 1},
                color);
}

// Opens a font once per weight and pixel size. The result may be null, and a null is remembered
// too, so the file is not tried again for that size.
TTF_Font* UiRenderer::Cache::Font(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    const char* file = bold ? Fonts::kBold : Fonts::kRegular;
    TTF_Font* font = TTF_OpenFont(file, pixelSize);
    if (!font && !fontFailed) {
        Log::Error(std::string("cannot open the font ") + file + ": " + TTF_GetError() +
                   " (install fonts-dejavu-core)");
        fontFailed = true;
    }
    fonts[key] = font;
    return font;
}

}  // namespace tuvelo
