// Draws the economy's pictures: the coin, heart, star, puzzle-piece, gift and calendar icons,
// the footer's home, shirt and picture icons
// (Noto Color Emoji glyphs, 160 px, with a soft shadow so they read on dark and light plates)
// and four chests drawn here shape by shape: wooden, with a gold band and lock, closed and
// open (the open one shows its glowing inside), in brown for the level chest and in blue for
// the stars chest. Built and run by tools/make-economy-pictures.
//
//   make-economy-pictures OUTPUT_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../picture-kit/PictureKit.h"

namespace {

using picture_kit::Emoji;
using picture_kit::kEmojiFont;
using picture_kit::kEmojiPointSize;
using picture_kit::NewSurface;

constexpr int kIconSize = 160;
constexpr int kChestSize = 256;

struct Icon {
    const char* file;
    Uint32 codePoint;
};

const std::vector<Icon> kIcons{
    {"Coin.png", 0x1FA99},   {"Heart.png", 0x2764},  {"Star.png", 0x2B50},
    {"Puzzle.png", 0x1F9E9}, {"Gift.png", 0x1F381},  {"Calendar.png", 0x1F4C5},
    {"Home.png", 0x1F3E0},   {"Shirt.png", 0x1F455}, {"Picture.png", 0x1F5BC},
};

struct Rgba {
    double r, g, b, a;
};

/// The icon over a blurred dark copy of itself, a little below.
bool DrawIcon(TTF_Font* emoji, const Icon& icon, const std::string& out) {
    SDL_Surface* glyph = Emoji(emoji, icon.codePoint, kIconSize - 16);
    SDL_Surface* surface = NewSurface(kIconSize, kIconSize);
    if (glyph == nullptr || surface == nullptr)
        return false;
    auto* dst = static_cast<Uint32*>(surface->pixels);
    const auto* src = static_cast<const Uint32*>(glyph->pixels);
    const int dp = surface->pitch / 4, sp = glyph->pitch / 4;
    constexpr int kBlur = 3;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            double sum = 0;
            int n = 0;
            for (int dy = -kBlur; dy <= kBlur; ++dy) {
                for (int dx = -kBlur; dx <= kBlur; ++dx) {
                    const int sx = x - 8 + dx, sy = y - 12 + dy;
                    ++n;
                    if (sx < 0 || sy < 0 || sx >= glyph->w || sy >= glyph->h)
                        continue;
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(src[sy * sp + sx], glyph->format, &r, &g, &b, &a);
                    sum += a;
                }
            }
            dst[y * dp + x] = SDL_MapRGBA(surface->format, 10, 14, 30,
                                          static_cast<Uint8>(std::lround(0.4 * sum / n)));
        }
    }
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
    SDL_Rect at{8, 6, 0, 0};
    const bool ok = SDL_BlitSurface(glyph, nullptr, surface, &at) == 0 &&
                    IMG_SavePNG(surface, (out + "/" + icon.file).c_str()) == 0;
    SDL_FreeSurface(glyph);
    SDL_FreeSurface(surface);
    return ok;
}

/// Signed distance to a rounded box of centre (cx, cy), half sizes (hx, hy), corner radius r.
double Box(double x, double y, double cx, double cy, double hx, double hy, double r) {
    const double qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

/// Paints shape after shape; each shape answers a distance (negative inside) and a colour.
struct Painter {
    SDL_Surface* surface;
    void Fill(const std::function<double(double, double)>& distance,
              const std::function<Rgba(double, double)>& color) {
        auto* px = static_cast<Uint32*>(surface->pixels);
        const int pitch = surface->pitch / 4;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                const double cover = std::clamp(0.5 - distance(cx, cy), 0.0, 1.0);
                if (cover <= 0)
                    continue;
                const Rgba c = color(cx, cy);
                Uint8 r, g, b, a;
                SDL_GetRGBA(px[y * pitch + x], surface->format, &r, &g, &b, &a);
                const double sa = c.a * cover, da = a / 255.0;
                const double oa = sa + da * (1 - sa);
                auto mix = [&](double s, Uint8 d) {
                    return static_cast<Uint8>(
                        std::lround(oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0));
                };
                px[y * pitch + x] =
                    SDL_MapRGBA(surface->format, mix(c.r, r), mix(c.g, g), mix(c.b, b),
                                static_cast<Uint8>(std::lround(oa * 255)));
            }
        }
    }
};

/// A chest seen from the front: the body, the lid (shut, or raised and showing the glowing
/// inside), gold bands and a lock. `wood` and `dark` colour the planks.
bool DrawChest(bool open, Rgba wood, Rgba dark, const std::string& file) {
    SDL_Surface* surface = NewSurface(kChestSize, kChestSize);
    if (surface == nullptr)
        return false;
    Painter p{surface};
    const Rgba gold{250, 200, 60, 1}, goldDark{190, 135, 30, 1}, shadow{10, 14, 30, 0.35};
    const auto solid = [](Rgba c) { return [c](double, double) { return c; }; };
    const auto planks = [wood, dark](double, double y) {
        const double k = std::fmod(y, 28.0) < 3 ? 0.75 : 1.0;
        return Rgba{wood.r * k, wood.g * k, wood.b * k, 1};
    };
    p.Fill([](double x, double y) { return Box(x, y, 128, 232, 100, 10, 10); }, solid(shadow));
    // The body.
    p.Fill([](double x, double y) { return Box(x, y, 128, 176, 100, 52, 12); }, solid(dark));
    p.Fill([](double x, double y) { return Box(x, y, 128, 176, 92, 45, 8); }, planks);
    if (open) {
        // The inside glows; the lid stands up behind it.
        p.Fill([](double x, double y) { return Box(x, y, 128, 64, 100, 48, 14); }, solid(dark));
        p.Fill([](double x, double y) { return Box(x, y, 128, 64, 92, 41, 10); }, planks);
        p.Fill([](double x, double y) { return Box(x, y, 128, 120, 96, 14, 6); },
               [](double x, double) {
                   const double t = 1 - std::fabs(x - 128) / 110;
                   return Rgba{255, 235 - 40 * (1 - t), 120 + 80 * t, 1};
               });
        p.Fill([](double x, double y) { return std::hypot(x - 128, y - 104) - 70 + 0 * y; },
               [](double x, double y) {
                   const double d = std::hypot(x - 128, y - 104) / 70;
                   return Rgba{255, 240, 160, 0.45 * (1 - d)};
               });
        p.Fill([](double x, double y) { return Box(x, y, 128, 64, 100, 6, 3); }, solid(goldDark));
    } else {
        p.Fill([](double x, double y) { return Box(x, y, 128, 98, 104, 44, 22); }, solid(dark));
        p.Fill([](double x, double y) { return Box(x, y, 128, 100, 96, 36, 18); }, planks);
        p.Fill([](double x, double y) { return Box(x, y, 128, 128, 102, 7, 3); }, solid(goldDark));
    }
    // Gold bands down both sides and the lock plate in the middle.
    for (const double bx : {58.0, 198.0}) {
        p.Fill(
            [bx, open](double x, double y) {
                return std::max(Box(x, y, bx, open ? 176 : 150, 9, open ? 52 : 80, 3), 0.0 * y);
            },
            solid(gold));
    }
    p.Fill([](double x, double y) { return Box(x, y, 128, 140, 22, 26, 6); }, solid(goldDark));
    p.Fill([](double x, double y) { return Box(x, y, 128, 140, 17, 21, 4); }, solid(gold));
    p.Fill([](double x, double y) { return std::hypot(x - 128, y - 134) - 5; },
           solid(Rgba{60, 40, 20, 1}));
    p.Fill([](double x, double y) { return Box(x, y, 128, 146, 2.5, 8, 1); },
           solid(Rgba{60, 40, 20, 1}));
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-economy-pictures OUTPUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make-economy-pictures: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* emoji = TTF_OpenFont(kEmojiFont, kEmojiPointSize);
    if (emoji == nullptr) {
        std::fprintf(stderr,
                     "make-economy-pictures: cannot open %s (install fonts-noto-color-emoji)\n",
                     kEmojiFont);
        return 1;
    }
    int failures = 0, written = 0;
    for (const Icon& icon : kIcons) {
        if (DrawIcon(emoji, icon, out)) {
            ++written;
        } else {
            std::fprintf(stderr, "make-economy-pictures: %s: %s\n", icon.file, SDL_GetError());
            ++failures;
        }
    }
    const Rgba wood{176, 108, 52, 1}, woodDark{96, 56, 28, 1};
    const Rgba blue{70, 120, 210, 1}, blueDark{34, 56, 120, 1};
    const struct {
        const char* file;
        bool open;
        Rgba wood, dark;
    } chests[]{{"ChestClosed.png", false, wood, woodDark},
               {"ChestOpen.png", true, wood, woodDark},
               {"StarChestClosed.png", false, blue, blueDark},
               {"StarChestOpen.png", true, blue, blueDark}};
    for (const auto& c : chests) {
        if (DrawChest(c.open, c.wood, c.dark, out + "/" + c.file)) {
            ++written;
        } else {
            std::fprintf(stderr, "make-economy-pictures: %s: %s\n", c.file, SDL_GetError());
            ++failures;
        }
    }
    TTF_CloseFont(emoji);
    TTF_Quit();
    std::printf("make-economy-pictures: wrote %d pictures to %s\n", written, out.c_str());
    return failures == 0 ? 0 : 1;
}
