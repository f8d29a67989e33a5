// What the picture-drawing tools share: blank RGBA surfaces, colour emoji from Noto Color Emoji
// scaled to a size, and blending one surface onto another. Header-only, because each tool is
// built by its script with one compiler call and is not part of the game's build.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace picture_kit {

inline constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr int kEmojiPointSize = 109;  // the font's one bitmap size

/// A transparent RGBA surface; none when SDL has no memory for it.
inline SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s != nullptr)
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}

/// The emoji scaled to `size` pixels, its proportions kept and centred; none when the font has
/// no picture for it.
inline SDL_Surface* Emoji(TTF_Font* emoji, Uint32 codePoint, int size) {
    SDL_Surface* glyph =
        TTF_RenderGlyph32_Blended(emoji, codePoint, SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
    if (glyph == nullptr)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyph);
    if (rgba == nullptr)
        return nullptr;
    SDL_Surface* scaled = NewSurface(size, size);
    if (scaled != nullptr) {
        const double k =
            std::min(static_cast<double>(size) / rgba->w, static_cast<double>(size) / rgba->h);
        SDL_Rect to{0, 0, static_cast<int>(rgba->w * k), static_cast<int>(rgba->h * k)};
        to.x = (size - to.w) / 2;
        to.y = (size - to.h) / 2;
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(rgba, nullptr, scaled, &to);
    }
    SDL_FreeSurface(rgba);
    return scaled;
}

/// `from` blended onto `to` with its top left at (x, y).
inline bool BlitBlended(SDL_Surface* from, SDL_Surface* to, int x, int y) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, 0, 0};
    return SDL_BlitSurface(from, nullptr, to, &at) == 0;
}

}  // namespace picture_kit
