// Draws what content/skins.json names below content/sprites/:
// - the textures of the skins' materials (light birch wood, marble, paper), 256x256, drawn
//   from noise with a fixed seed, so every run draws the same pixels;
// - the skin shop's pictures in Skins/: a tile with a letter for tile looks (its colour, on its
//   texture), a tray for box materials, a framed swatch for backgrounds and a scatter of
//   confetti in the look's colours for effects, each 160x160 with transparent corners.
// A tile look whose face is too dark for the letter (contrast below 4.5:1 against the ink) is
// refused. Built and run by tools/make-skin-pictures.
//
//   make-skin-pictures SKINS_JSON SPRITES_DIR FONT_FILE

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 160;

struct Rgb {
    double r, g, b;
};

Rgb ParseHex(const std::string& hex) {
    const auto channel = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0; };
    return {channel(1), channel(3), channel(5)};
}

Rgb Shade(Rgb c, double factor) {
    return {std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0),
            std::clamp(c.b * factor, 0.0, 1.0)};
}

/// Signed distance to a rounded rectangle centred at (cx, cy) (negative inside).
double RoundedRect(double x, double y, double cx, double cy, double halfW, double halfH,
                   double radius) {
    const double qx = std::fabs(x - cx) - (halfW - radius);
    const double qy = std::fabs(y - cy) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           radius;
}

void Blend(SDL_Surface* s, int x, int y, Rgb c, double alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= kSize || y >= kSize)
        return;
    auto* p = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*p, s->format, &r, &g, &b, &a);
    const double da = a / 255.0, outA = alpha + da * (1 - alpha);
    const auto mix = [&](double src, Uint8 dst) {
        return static_cast<Uint8>(
            std::lround(255 * (src * alpha + dst / 255.0 * da * (1 - alpha)) / outA));
    };
    *p = SDL_MapRGBA(s->format, mix(c.r, r), mix(c.g, g), mix(c.b, b),
                     static_cast<Uint8>(std::lround(255 * outA)));
}

/// Fills a rounded rectangle, darkening towards its bottom like a lit surface.
void FillRounded(SDL_Surface* s, double cx, double cy, double halfW, double halfH, double radius,
                 Rgb c, double shade) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = RoundedRect(x + 0.5, y + 0.5, cx, cy, halfW, halfH, radius);
            const double t = (y - (cy - halfH)) / (2 * halfH);
            Blend(s, x, y, Shade(c, 1.0 - shade * std::clamp(t, 0.0, 1.0)),
                  std::clamp(0.5 - d, 0.0, 1.0));
        }
    }
}

constexpr int kTextureSize = 256;
constexpr Rgb kInk{0x26 / 255.0, 0x2A / 255.0, 0x3B / 255.0};
/// The least contrast (WCAG's ratio of relative luminances) between a tile's face and its ink.
constexpr double kLeastContrast = 4.5;

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// A repeatable pseudo-random value in 0..1 for a lattice point.
double Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

/// Smooth value noise in 0..1.
double Noise(double x, double y, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = Hash(x0, y0, seed) + (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed)) * sx;
    const double bottom =
        Hash(x0, y0 + 1, seed) + (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

/// Noise summed over octaves, in 0..1.
double Fractal(double x, double y, int seed, int octaves) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(x, y, seed + i);
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / weight;
}

/// Pale birch: growth rings that waver down the board, with a fine grain.
Rgb Birch(double x, double y) {
    const double warp = 3.0 * Fractal(x / 140, y / 70, 11, 2) + 0.3 * Fractal(x / 20, y / 6, 13, 2);
    const double ring = 0.5 + 0.5 * std::sin((x / 16.0 + warp) * 2.2);
    const double grain = Fractal(x / 3, y / 40, 17, 3);
    const Rgb light{0.95, 0.88, 0.74}, dark{0.84, 0.72, 0.55};
    return Mix(light, dark, 0.55 * std::pow(ring, 6) + 0.25 * grain);
}

/// White marble with grey veins.
Rgb Marble(double x, double y) {
    const double turbulence = 7.0 * Fractal(x / 70, y / 70, 23, 5);
    const double vein = std::fabs(std::sin((x + 0.6 * y) / 40.0 + turbulence));
    const double cloud = Fractal(x / 40, y / 40, 29, 4);
    const Rgb stone{0.97, 0.97, 0.96}, veinColor{0.68, 0.70, 0.74};
    return Mix(stone, veinColor, 0.85 * std::pow(1 - vein, 10) + 0.15 * cloud);
}

/// Rag paper: warm white with soft blotches and short fibres.
Rgb Paper(double x, double y) {
    const double blotch = Fractal(x / 60, y / 60, 31, 4);
    const double fibre = Fractal(x / 2.5, y / 9, 37, 2);
    const Rgb sheet{0.98, 0.96, 0.91}, shade{0.88, 0.85, 0.78};
    return Mix(sheet, shade, 0.35 * blotch + 0.25 * std::pow(fibre, 3));
}

using TextureFunction = Rgb (*)(double, double);
const std::map<std::string, TextureFunction> kTextures{
    {"birch", Birch}, {"marble", Marble}, {"paper", Paper}};

/// Relative luminance (WCAG) of a colour of channels 0..1.
double Luminance(Rgb c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The texture of a tile face, as the game draws it: each pixel times the material's colour.
struct Texture {
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kTextureSize + x)]; }
};

Texture DrawTexture(TextureFunction draw, Rgb tint) {
    Texture t;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const Rgb c = draw(x + 0.5, y + 0.5);
            t.pixels.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b});
        }
    }
    return t;
}

bool SaveTexture(const Texture& t, const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kTextureSize, kTextureSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return false;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const auto channel = [](double v) { return static_cast<Uint8>(std::lround(255 * v)); };
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const Rgb c = t.At(x, y);
            pixels[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, channel(c.r), channel(c.g), channel(c.b), 255);
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

/// The darkest tenth of a face sets how well its letter reads: the letter is as readable as
/// where the face is darkest under it, not on average.
double FaceContrast(const Texture& t) {
    std::vector<double> luminances;
    for (const Rgb& c : t.pixels)
        luminances.push_back(Luminance(c));
    std::nth_element(luminances.begin(), luminances.begin() + luminances.size() / 10,
                     luminances.end());
    const double dark = luminances[luminances.size() / 10];
    return (dark + 0.05) / (Luminance(kInk) + 0.05);
}

bool DrawLetter(SDL_Surface* s, TTF_Font* font, const char* text, SDL_Color ink) {
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, ink);
    if (glyph == nullptr)
        return false;
    SDL_Rect at{(kSize - glyph->w) / 2, (kSize - glyph->h) / 2, 0, 0};
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
    const bool ok = SDL_BlitSurface(glyph, nullptr, s, &at) == 0;
    SDL_FreeSurface(glyph);
    return ok;
}

/// A tile seen from above: its side, then its face (the texture, when it has one, tinted by
/// the colour) and the letter.
void DrawTile(SDL_Surface* s, Rgb c, const Texture* texture, TTF_Font* font) {
    FillRounded(s, 80, 84, 62, 62, 18, Shade(c, 0.7), 0.0);  // the tile's side
    FillRounded(s, 80, 78, 62, 62, 18, c, 0.08);
    if (texture != nullptr) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double d = RoundedRect(x + 0.5, y + 0.5, 80, 78, 62, 62, 18);
                const int tx = std::clamp((x - 18) * kTextureSize / 124, 0, kTextureSize - 1);
                const int ty = std::clamp((y - 16) * kTextureSize / 124, 0, kTextureSize - 1);
                const Rgb t = texture->At(tx, ty);
                Blend(s, x, y, {t.r * c.r, t.g * c.g, t.b * c.b}, std::clamp(0.5 - d, 0.0, 1.0));
            }
        }
    }
    DrawLetter(s, font, "A", SDL_Color{0x26, 0x2A, 0x3B, 0xFF});
}

void DrawTray(SDL_Surface* s, Rgb c) {
    FillRounded(s, 80, 80, 70, 56, 14, Shade(c, 1.25), 0.2);  // rim
    FillRounded(s, 80, 84, 56, 40, 8, Shade(c, 0.8), 0.1);    // floor
}

void DrawSwatch(SDL_Surface* s, Rgb c) {
    FillRounded(s, 80, 80, 72, 72, 20, Rgb{0.95, 0.96, 1.0}, 0.0);
    FillRounded(s, 80, 80, 64, 64, 14, c, -0.25);
}

/// The look's confetti: pieces of its colours in turn (shades of its one colour without them).
void DrawConfetti(SDL_Surface* s, Rgb c, const std::vector<Rgb>& colors) {
    FillRounded(s, 80, 80, 72, 72, 20, Rgb{0.09, 0.13, 0.23}, 0.0);
    // Fixed places, so the pictures are the same on every run.
    const int places[][2] = {{44, 46},  {96, 38},   {70, 72},  {118, 76}, {40, 104},
                             {88, 112}, {124, 120}, {60, 128}, {110, 52}, {34, 74}};
    for (int i = 0; i < 10; ++i) {
        const double size = 7 + (i % 3) * 3;
        const Rgb piece = colors.empty() ? Shade(c, 0.8 + 0.1 * (i % 4))
                                         : colors[static_cast<std::size_t>(i) % colors.size()];
        FillRounded(s, places[i][0], places[i][1], size, size * 0.6, 2, piece, 0.0);
    }
}

std::vector<Rgb> ParticleColors(const nlohmann::json& skin) {
    std::vector<Rgb> colors;
    if (skin.contains("material") && skin.at("material").contains("colors")) {
        for (const auto& hex : skin.at("material").at("colors"))
            colors.push_back(ParseHex(hex.get<std::string>()));
    }
    return colors;
}

/// The light on a tile's face turned up to the camera, as the game's one light gives it.
constexpr double kFaceLight = 0.92;

/// Draws and writes a material's texture; none (said why) when its name is not one drawn here.
std::optional<Texture> WriteTexture(const std::string& path, const std::string& spritesDir) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const auto draw = kTextures.find(name);
    if (draw == kTextures.end()) {
        std::fprintf(stderr, "make-skin-pictures: no texture \"%s\" to draw (%s)\n", name.c_str(),
                     path.c_str());
        return std::nullopt;
    }
    Texture texture = DrawTexture(draw->second, Rgb{1, 1, 1});
    const std::string file = spritesDir + "/" + path + ".png";
    if (!SaveTexture(texture, file)) {
        std::fprintf(stderr, "make-skin-pictures: cannot write %s: %s\n", file.c_str(),
                     IMG_GetError());
        return std::nullopt;
    }
    return texture;
}

/// The tile face of a look as lit in the game; false (said why) when its letter would not read.
bool CheckContrast(const std::string& id, Rgb color, const Texture* texture) {
    const Rgb lit = Shade(color, kFaceLight);
    double contrast = Contrast(lit, kInk);
    if (texture != nullptr) {
        Texture face = *texture;
        for (Rgb& p : face.pixels)
            p = {p.r * lit.r, p.g * lit.g, p.b * lit.b};
        contrast = FaceContrast(face);
    }
    std::printf("make-skin-pictures: tiles %-8s letter contrast %.1f:1\n", id.c_str(), contrast);
    if (contrast >= kLeastContrast)
        return true;
    std::fprintf(stderr,
                 "make-skin-pictures: the tile look %s is too dark for its letter (%.1f:1, at "
                 "least %.1f:1)\n",
                 id.c_str(), contrast, kLeastContrast);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-skin-pictures SKINS_JSON SPRITES_DIR FONT_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.contains("lists")) {
        std::fprintf(stderr, "make-skin-pictures: %s is not a skin catalogue\n", argv[1]);
        return 1;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0)
        return 1;
    TTF_Font* font = TTF_OpenFont(argv[3], 84);
    if (font == nullptr) {
        std::fprintf(stderr, "make-skin-pictures: cannot open %s: %s\n", argv[3], TTF_GetError());
        return 1;
    }
    const std::string spritesDir = argv[2];
    int written = 0;
    for (const auto& list : catalogue["lists"]) {
        const std::string kind = list.at("skinID").get<std::string>();
        for (const auto& skin : list.at("skins")) {
            const std::string hex = skin.contains("color")
                                        ? skin.at("color").get<std::string>()
                                        : skin.at("material").at("color").get<std::string>();
            const Rgb c = ParseHex(hex);
            std::optional<Texture> texture;
            if (skin.contains("material") && skin.at("material").contains("texture")) {
                texture =
                    WriteTexture(skin.at("material").at("texture").get<std::string>(), spritesDir);
                if (!texture)
                    return 1;
                ++written;
            }
            if (kind == "Tiles" &&
                !CheckContrast(skin.at("id").get<std::string>(), c, texture ? &*texture : nullptr))
                return 1;
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
            if (kind == "Tiles")
                DrawTile(s, c, texture ? &*texture : nullptr, font);
            else if (kind == "Box")
                DrawTray(s, c);
            else if (kind == "Effects")
                DrawConfetti(s, c, ParticleColors(skin));
            else
                DrawSwatch(s, c);
            const std::string path =
                spritesDir + "/Skins/" + skin.at("picture").get<std::string>() + ".png";
            if (IMG_SavePNG(s, path.c_str()) != 0) {
                std::fprintf(stderr, "make-skin-pictures: cannot write %s: %s\n", path.c_str(),
                             IMG_GetError());
                return 1;
            }
            SDL_FreeSurface(s);
            ++written;
        }
    }
    std::printf("make-skin-pictures: %d pictures below %s\n", written, spritesDir.c_str());
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
