// Draws two sets of letter pictures a.png ... z.png, 256x256, each a dark capital letter in
// DejaVu Sans Bold:
// - faces, for the tiles: the letter and a soft rounded rim on a clear ground, so the tile's
//   own face (its skin's colour and texture) shows under the letter;
// - badges, for labels: the letter on a white rounded tile with a transparent corner.
// Built and run by tools/make-letter-tiles.
//
//   make-letter-tiles FACES_DIR BADGES_DIR [FONT_FILE]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSize = 256;
constexpr double kRadius = 44.0;
constexpr double kInset = 6.0;   // room for the border's soft edge
constexpr double kBorder = 5.0;  // a light grey rim so white tiles read on white
constexpr int kPointSize = 164;
constexpr SDL_Color kInk{0x26, 0x2A, 0x3B, 0xFF};
constexpr double kRimAlpha = 0.45;  // the face's rim at its darkest, the outer edge

/// Signed distance from the pixel centre to the rounded square (negative inside).
double RoundedSquareDistance(double x, double y) {
    const double half = kSize / 2.0 - kInset;
    const double qx = std::fabs(x - kSize / 2.0) - (half - kRadius);
    const double qy = std::fabs(y - kSize / 2.0) - (half - kRadius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - kRadius;
}

Uint32 Mix(const SDL_PixelFormat* format, double rimShare, double alpha, double shade) {
    // White face, grey rim; the face darkens a touch towards the bottom like a lit tile.
    const double face = 255.0 - 10.0 * shade;
    const double rim = 196.0;
    const auto c = static_cast<Uint8>(std::lround(face + (rim - face) * rimShare));
    const auto blue = static_cast<Uint8>(std::min(255.0, c + 8.0 * rimShare));
    return SDL_MapRGBA(format, c, c, blue, static_cast<Uint8>(std::lround(255.0 * alpha)));
}

/// A clear picture with a dark rim fading inwards along the rounded square: the edge of the
/// face, whatever its colour.
SDL_Surface* Face() {
    SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (face == nullptr)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(face->pixels);
    const int pitch = face->pitch / 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = RoundedSquareDistance(x + 0.5, y + 0.5);
            const double inside = std::clamp(0.5 - d, 0.0, 1.0);
            const double rim = std::clamp(1.0 + (d + kBorder) / (2 * kBorder), 0.0, 1.0);
            const double alpha = kRimAlpha * rim * rim * inside;
            pixels[y * pitch + x] = SDL_MapRGBA(face->format, kInk.r, kInk.g, kInk.b,
                                                static_cast<Uint8>(std::lround(255.0 * alpha)));
        }
    }
    return face;
}

SDL_Surface* Tile() {
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (tile == nullptr)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(tile->pixels);
    const int pitch = tile->pitch / 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = RoundedSquareDistance(x + 0.5, y + 0.5);
            const double alpha = std::clamp(0.5 - d, 0.0, 1.0);  // one pixel of anti-aliasing
            const double rimShare = std::clamp(d + kBorder + 0.5, 0.0, 1.0);
            const double shade = static_cast<double>(y) / kSize;
            pixels[y * pitch + x] = Mix(tile->format, rimShare, alpha, shade);
        }
    }
    return tile;
}

bool DrawLetter(SDL_Surface* tile, TTF_Font* font, char letter) {
    const Uint16 glyph = static_cast<Uint16>(letter);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics(font, glyph, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return false;
    SDL_Surface* text = TTF_RenderGlyph_Blended(font, glyph, kInk);
    if (text == nullptr)
        return false;
    // Centre the ink itself, not the glyph's advance box, so every letter sits in the middle.
    const int ascent = TTF_FontAscent(font);
    const int inkWidth = maxX - minX;
    const int inkHeight = maxY - minY;
    SDL_Rect at{(kSize - inkWidth) / 2 - minX, (kSize - inkHeight) / 2 - (ascent - maxY), 0, 0};
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    const bool ok = SDL_BlitSurface(text, nullptr, tile, &at) == 0;
    SDL_FreeSurface(text);
    return ok;
}

/// The 26 pictures of one set into `folder`; the number that failed.
int WriteSet(const std::string& folder, SDL_Surface* (*ground)(), TTF_Font* font) {
    int failures = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        SDL_Surface* picture = ground();
        const std::string file = folder + "/" + c + ".png";
        const bool ok = picture != nullptr &&
                        DrawLetter(picture, font, static_cast<char>(c - 'a' + 'A')) &&
                        IMG_SavePNG(picture, file.c_str()) == 0;
        if (!ok) {
            std::fprintf(stderr, "make-letter-tiles: %s: %s\n", file.c_str(), SDL_GetError());
            ++failures;
        }
        SDL_FreeSurface(picture);
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: make-letter-tiles FACES_DIR BADGES_DIR [FONT_FILE]\n");
        return 2;
    }
    const std::string faces = argv[1];
    const std::string badges = argv[2];
    const std::string fontFile =
        argc == 4 ? argv[3] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make-letter-tiles: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kPointSize);
    if (font == nullptr) {
        std::fprintf(stderr, "make-letter-tiles: cannot open %s (%s); install fonts-dejavu-core\n",
                     fontFile.c_str(), TTF_GetError());
        return 1;
    }
    const int failures = WriteSet(faces, Face, font) + WriteSet(badges, Tile, font);
    TTF_CloseFont(font);
    TTF_Quit();
    std::printf("make-letter-tiles: wrote %d pictures to %s and %s\n", 52 - failures, faces.c_str(),
                badges.c_str());
    return failures == 0 ? 0 : 1;
}
