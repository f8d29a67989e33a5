// Draws the skin shop's pictures from content/skins.json into content/sprites/Skins/: a tile
// with a letter for tile colours, a tray for box materials, a framed swatch for backgrounds and
// a scatter of confetti for effects, each 160x160 with transparent corners. Built and run by
// tools/make-skin-pictures.
//
//   make-skin-pictures SKINS_JSON OUTPUT_DIR FONT_FILE

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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

void DrawTile(SDL_Surface* s, Rgb c, TTF_Font* font) {
    FillRounded(s, 80, 84, 62, 62, 18, Shade(c, 0.7), 0.0);  // the tile's side
    FillRounded(s, 80, 78, 62, 62, 18, c, 0.08);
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

void DrawConfetti(SDL_Surface* s, Rgb c) {
    FillRounded(s, 80, 80, 72, 72, 20, Rgb{0.09, 0.13, 0.23}, 0.0);
    // Fixed places, so the pictures are the same on every run.
    const int places[][2] = {{44, 46},  {96, 38},   {70, 72},  {118, 76}, {40, 104},
                             {88, 112}, {124, 120}, {60, 128}, {110, 52}, {34, 74}};
    for (int i = 0; i < 10; ++i) {
        const double size = 7 + (i % 3) * 3;
        FillRounded(s, places[i][0], places[i][1], size, size * 0.6, 2,
                    Shade(c, 0.8 + 0.1 * (i % 4)), 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-skin-pictures SKINS_JSON OUTPUT_DIR FONT_FILE\n");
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
    int written = 0;
    for (const auto& list : catalogue["lists"]) {
        const std::string kind = list.at("skinID").get<std::string>();
        for (const auto& skin : list.at("skins")) {
            const std::string hex = skin.contains("color")
                                        ? skin.at("color").get<std::string>()
                                        : skin.at("material").at("color").get<std::string>();
            const Rgb c = ParseHex(hex);
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
            if (kind == "Tiles")
                DrawTile(s, c, font);
            else if (kind == "Box")
                DrawTray(s, c);
            else if (kind == "Effects")
                DrawConfetti(s, c);
            else
                DrawSwatch(s, c);
            const std::string path =
                std::string(argv[2]) + "/" + skin.at("picture").get<std::string>() + ".png";
            if (IMG_SavePNG(s, path.c_str()) != 0) {
                std::fprintf(stderr, "make-skin-pictures: cannot write %s: %s\n", path.c_str(),
                             IMG_GetError());
                return 1;
            }
            SDL_FreeSurface(s);
            ++written;
        }
    }
    std::printf("make-skin-pictures: %d pictures in %s\n", written, argv[2]);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
