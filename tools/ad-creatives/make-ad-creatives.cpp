// Draws the house ads that tools/adserver serves: for each creative a poster (480x600, for
// interstitials and rewarded videos) and a banner (640x100, twice the 320x50 slot), a colour
// gradient with one Noto Color Emoji picture and the creative's line in DejaVu Sans Bold.
// Built and run by tools/make-ad-creatives.
//
//   make-ad-creatives OUTPUT_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../picture-kit/PictureKit.h"

namespace {

using picture_kit::BlitBlended;
using picture_kit::Emoji;
using picture_kit::kEmojiFont;
using picture_kit::kEmojiPointSize;
using picture_kit::NewSurface;

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr SDL_Color kWhite{0xFF, 0xFF, 0xFF, 0xFF};

// One ad, drawn twice: the name becomes both file names, as in gallery.png and gallery-banner.png.
struct Creative {
    const char* name;
    Uint32 icon;  // an emoji code point
    const char* line;
    SDL_Color top, bottom;
};

const std::vector<Creative> kCreatives{
    {"gallery", 0x1F5BC, "Open the gallery", {0x6C, 0x4B, 0xD8, 0xFF}, {0x2A, 0x1E, 0x6B, 0xFF}},
    {"skins", 0x1F3A8, "Try a new tile skin", {0x1F, 0xB5, 0xA0, 0xFF}, {0x0E, 0x4D, 0x5C, 0xFF}},
    {"chest",
     0x1F381,
     "Your daily chest waits",
     {0xFF, 0x7A, 0x59, 0xFF},
     {0x8C, 0x23, 0x3A, 0xFF}},
};

// Blends linearly from a at t = 0 to b at t = 1; t must stay in that range for the result to fit a
// byte. The difference is taken as an int and may be negative: from 108 to 42 at t = 0.5 gives 108
// - 33 = 75.
Uint8 Mix(Uint8 a, Uint8 b, double t) {
    return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

/// A vertical gradient from `top` to `bottom`.
SDL_Surface* Gradient(int w, int h, SDL_Color top, SDL_Color bottom) {
    SDL_Surface* s = NewSurface(w, h);
    if (s == nullptr)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: with h = 100, row
        // 99 has t = 1. The max avoids a division by zero for a height of 1.
        const double t = static_cast<double>(y) / std::max(1, h - 1);
        SDL_Rect row{0, y, w, 1};
        SDL_FillRect(s, &row,
                     SDL_MapRGBA(s->format, Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t),
                                 Mix(top.b, bottom.b, t), 0xFF));
    }
    return s;
}

/// Blends `from` onto `to` and frees it (so a call can take a freshly drawn surface).
bool Blit(SDL_Surface* from, SDL_Surface* to, int x, int y) {
    // Null means the drawing before this call failed, so callers can pass the result of Emoji
    // straight in.
    if (from == nullptr)
        return false;
    const bool ok = BlitBlended(from, to, x, y);
    SDL_FreeSurface(from);
    return ok;
}

// Takes over the surface and frees it whether or not it is written. When an earlier step failed,
// ok is false and no file is written, so a half-drawn picture is not saved.
bool Save(SDL_Surface* surface, const std::string& file, bool ok) {
    ok = ok && surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        std::fprintf(stderr, "make-ad-creatives: %s: %s\n", file.c_str(), SDL_GetError());
    return ok;
}

// Places the badge at y = 32, the icon at 90 and the line at 400, each centred by halving the
// spare width: the icon starts at x = (480 - 260) / 2 = 110.
bool DrawPoster(const Creative& c, TTF_Font* title, TTF_Font* small, TTF_Font* emoji,
                const std::string& out) {
    constexpr int w = 480, h = 600;
    SDL_Surface* s = Gradient(w, h, c.top, c.bottom);
    if (s == nullptr)
        return false;
    bool ok = Blit(Emoji(emoji, c.icon, 260), s, (w - 260) / 2, 90);
    SDL_Surface* line = TTF_RenderUTF8_Blended_Wrapped(title, c.line, kWhite, w - 60);
    // Blit stands before ok so that it runs, and frees the text surface, even after an earlier
    // failure; the other order would skip the call and leak it.
    if (line != nullptr)
        ok = Blit(line, s, (w - line->w) / 2, 400) && ok;
    SDL_Surface* badge = TTF_RenderUTF8_Blended(small, "TUVELO  \xC2\xB7  HOUSE AD", kWhite);
    if (badge != nullptr)
        ok = Blit(badge, s, (w - badge->w) / 2, 32) && ok;
    // A text that could not be rendered skips its Blit and leaves ok unchanged, so the null checks
    // are what report it.
    return Save(s, out + "/" + c.name + ".png", ok && line != nullptr && badge != nullptr);
}

bool DrawBanner(const Creative& c, TTF_Font* text, TTF_Font* emoji, const std::string& out) {
    constexpr int w = 640, h = 100;
    SDL_Surface* s = Gradient(w, h, c.top, c.bottom);
    if (s == nullptr)
        return false;
    // The icon has 12 pixels above and below it (12 + 76 + 12 = 100) and ends at x = 96, which
    // leaves a gap of 20 before the text at 116.
    bool ok = Blit(Emoji(emoji, c.icon, 76), s, 20, 12);
    SDL_Surface* line = TTF_RenderUTF8_Blended(text, c.line, kWhite);
    if (line != nullptr)
        ok = Blit(line, s, 116, (h - line->h) / 2) && ok;
    return Save(s, out + "/" + c.name + "-banner.png", ok && line != nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-ad-creatives OUTPUT_DIR\n");
        return 2;
    }
    // The folder must already exist, as saving a PNG does not create it.
    const std::string out = argv[1];
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make-ad-creatives: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* title = TTF_OpenFont(kBoldFont, 40);
    // Centres the rows of a wrapped line on each other; placing the whole surface in the middle
    // would not do that.
    if (title != nullptr)
        TTF_SetFontWrappedAlign(title, TTF_WRAPPED_ALIGN_CENTER);
    TTF_Font* small = TTF_OpenFont(kBoldFont, 18);
    TTF_Font* banner = TTF_OpenFont(kBoldFont, 34);
    TTF_Font* emoji = TTF_OpenFont(kEmojiFont, kEmojiPointSize);
    if (title == nullptr || small == nullptr || banner == nullptr || emoji == nullptr) {
        std::fprintf(stderr,
                     "make-ad-creatives: cannot open the fonts (%s); install fonts-dejavu-core "
                     "and fonts-noto-color-emoji\n",
                     TTF_GetError());
        return 1;
    }
    // A failed picture is counted and the loop goes on. Three creatives make six pictures, so one
    // failure reports five written and exits with 1.
    int failures = 0;
    for (const Creative& c : kCreatives) {
        failures += DrawPoster(c, title, small, emoji, out) ? 0 : 1;
        failures += DrawBanner(c, banner, emoji, out) ? 0 : 1;
    }
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    TTF_CloseFont(emoji);
    TTF_CloseFont(banner);
    TTF_CloseFont(small);
    TTF_CloseFont(title);
    TTF_Quit();
    std::printf("make-ad-creatives: wrote %zu pictures to %s\n",
                kCreatives.size() * 2 - static_cast<std::size_t>(failures), out.c_str());
    return failures == 0 ? 0 : 1;
}
