// Draws the pictures of the first-match tutorial: the pointing hand (Hand.png, Noto Color
// Emoji's backhand index with a soft shadow), the six message cards of the scripted match
// (Message1.png ... Message6.png), the four help cards of the play-screen guide (Help1.png ...
// Help4.png) and the submit label (Submit.png). Cards are white, rounded, with an emoji and
// dark DejaVu Sans Bold text, drawn at twice their size on a 540x960 layout so they stay sharp.
// Built and run by tools/make-tutorial-pictures.
//
//   make-tutorial-pictures OUTPUT_DIR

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

constexpr int kCardWidth = 880;
constexpr int kCardHeight = 240;
constexpr double kCardRadius = 40.0;
constexpr int kTextPointSize = 44;
constexpr int kIconSize = 136;
constexpr SDL_Color kInk{0x26, 0x2A, 0x3B, 0xFF};
constexpr SDL_Color kWhite{0xFF, 0xFF, 0xFF, 0xFF};

constexpr int kHandSize = 256;

struct Card {
    const char* file;
    Uint32 icon;  // an emoji code point
    std::vector<const char*> lines;
};

// The scripted match: watch, submit, your turn, take back, the rival, add the last tile.
const std::vector<Card> kCards{
    {"Message1.png", 0x1F440, {"Watch the hand:", "it taps tiles into a word."}},
    {"Message2.png", 0x2B50, {"That is a word!", "Tap SUBMIT to score it."}},
    {"Message3.png", 0x1F446, {"Your turn! Tap each tile", "the hand points at."}},
    {"Message4.png", 0x274C, {"Not a word! Tap the last", "tile to take it back."}},
    {"Message5.png", 0x1F916, {"Your rival plays too.", "The most points wins!"}},
    {"Message6.png", 0x2795, {"STAR is a word. Now add", "the X the hand points at."}},
    // The play-screen guide of the first real match.
    {"Help1.png", 0x1F446, {"Tap tiles to spell", "a word in your row."}},
    {"Help2.png", 0x2705, {"A word!", "Tap SUBMIT to score it."}},
    {"Help3.png", 0x2B50, {"Longer words score", "much more points."}},
    {"Help4.png", 0x21A9, {"Tap a tile in your row", "to take it back."}},
};

/// Signed distance from a point to a rounded rectangle centred in a w x h box (negative inside).
double RoundedRectDistance(double x, double y, double w, double h, double inset, double radius) {
    const double qx = std::fabs(x - w / 2.0) - (w / 2.0 - inset - radius);
    const double qy = std::fabs(y - h / 2.0) - (h / 2.0 - inset - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

/// A white rounded card with a soft grey shadow below it and a thin blue rim.
SDL_Surface* CardBackground() {
    SDL_Surface* card = NewSurface(kCardWidth, kCardHeight);
    if (card == nullptr)
        return nullptr;
    auto* px = static_cast<Uint32*>(card->pixels);
    const int pitch = card->pitch / 4;
    const double inset = 10.0;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double d =
                RoundedRectDistance(cx, cy, kCardWidth, kCardHeight, inset, kCardRadius);
            const double shadowD =
                RoundedRectDistance(cx, cy - 5.0, kCardWidth, kCardHeight, inset, kCardRadius);
            const double faceAlpha = std::clamp(0.5 - d, 0.0, 1.0);
            const double shadowAlpha = 0.35 * std::clamp(1.0 - shadowD / 8.0, 0.0, 1.0);
            const double rim = std::clamp(d + 4.5, 0.0, 1.0);  // 4 pixels of rim inside the edge
            const double r = 255.0 + (110.0 - 255.0) * rim;
            const double g = 255.0 + (160.0 - 255.0) * rim;
            const double b = 255.0 + (235.0 - 255.0) * rim;
            // Face over shadow: the shadow is dark grey.
            const double a = faceAlpha + shadowAlpha * (1.0 - faceAlpha);
            auto mix = [&](double face) {
                const double shadow = 40.0;
                const double c =
                    a > 0 ? (face * faceAlpha + shadow * shadowAlpha * (1.0 - faceAlpha)) / a : 0.0;
                return static_cast<Uint8>(std::lround(std::clamp(c, 0.0, 255.0)));
            };
            px[y * pitch + x] = SDL_MapRGBA(card->format, mix(r), mix(g), mix(b),
                                            static_cast<Uint8>(std::lround(255.0 * a)));
        }
    }
    return card;
}

bool DrawCard(const Card& card, TTF_Font* text, TTF_Font* emoji, const std::string& out) {
    SDL_Surface* surface = CardBackground();
    if (surface == nullptr)
        return false;
    bool ok = true;
    const int textLeft = 56 + kIconSize + 28;
    if (SDL_Surface* icon = Emoji(emoji, card.icon, kIconSize)) {
        ok = BlitBlended(icon, surface, 56, (kCardHeight - kIconSize) / 2) && ok;
        SDL_FreeSurface(icon);
    } else {
        ok = false;
    }
    const int lineHeight = TTF_FontLineSkip(text);
    const int total = lineHeight * static_cast<int>(card.lines.size());
    int y = (kCardHeight - total) / 2;
    for (const char* line : card.lines) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(text, line, kInk);
        if (rendered == nullptr)
            return false;
        if (textLeft + rendered->w > kCardWidth - 40) {
            std::fprintf(stderr, "make-tutorial-pictures: %s: \"%s\" is too wide\n", card.file,
                         line);
            ok = false;
        }
        ok = BlitBlended(rendered, surface, textLeft, y) && ok;
        SDL_FreeSurface(rendered);
        y += lineHeight;
    }
    const std::string file = out + "/" + card.file;
    ok = ok && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

/// The hand with a soft dark shadow, so it reads on white tiles and on the blue sky alike.
bool DrawHand(TTF_Font* emoji, const std::string& out) {
    SDL_Surface* hand = Emoji(emoji, 0x1F446, kHandSize - 24);
    if (hand == nullptr)
        return false;
    SDL_Surface* surface = NewSurface(kHandSize, kHandSize);
    if (surface == nullptr)
        return false;
    auto* dst = static_cast<Uint32*>(surface->pixels);
    const auto* src = static_cast<const Uint32*>(hand->pixels);
    const int dp = surface->pitch / 4, sp = hand->pitch / 4;
    constexpr int kOffset = 12, kBlur = 5;
    for (int y = 0; y < kHandSize; ++y) {
        for (int x = 0; x < kHandSize; ++x) {
            double sum = 0;
            int n = 0;
            for (int dy = -kBlur; dy <= kBlur; ++dy) {
                for (int dx = -kBlur; dx <= kBlur; ++dx) {
                    const int sx = x - kOffset - 4 + dx, sy = y - kOffset - 6 + dy;
                    ++n;
                    if (sx < 0 || sy < 0 || sx >= hand->w || sy >= hand->h)
                        continue;
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(src[sy * sp + sx], hand->format, &r, &g, &b, &a);
                    sum += a;
                }
            }
            const auto alpha = static_cast<Uint8>(std::lround(0.45 * sum / n));
            dst[y * dp + x] = SDL_MapRGBA(surface->format, 20, 24, 40, alpha);
        }
    }
    const bool ok = BlitBlended(hand, surface, kOffset, kOffset) &&
                    IMG_SavePNG(surface, (out + "/Hand.png").c_str()) == 0;
    SDL_FreeSurface(hand);
    SDL_FreeSurface(surface);
    return ok;
}

/// "SUBMIT" in white, for the tutorial's own submit button.
bool DrawSubmitLabel(TTF_Font* text, const std::string& out) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(text, "SUBMIT", kWhite);
    if (rendered == nullptr)
        return false;
    SDL_Surface* surface = NewSurface(rendered->w + 16, rendered->h + 8);
    const bool ok = surface != nullptr && BlitBlended(rendered, surface, 8, 4) &&
                    IMG_SavePNG(surface, (out + "/Submit.png").c_str()) == 0;
    SDL_FreeSurface(rendered);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-tutorial-pictures OUTPUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make-tutorial-pictures: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* text = TTF_OpenFont(kBoldFont, kTextPointSize);
    TTF_Font* label = TTF_OpenFont(kBoldFont, 64);
    TTF_Font* emoji = TTF_OpenFont(kEmojiFont, kEmojiPointSize);
    if (text == nullptr || label == nullptr || emoji == nullptr) {
        std::fprintf(stderr,
                     "make-tutorial-pictures: cannot open the fonts (%s); install "
                     "fonts-dejavu-core and fonts-noto-color-emoji\n",
                     TTF_GetError());
        return 1;
    }
    int failures = 0, written = 0;
    for (const Card& card : kCards) {
        if (DrawCard(card, text, emoji, out)) {
            ++written;
        } else {
            std::fprintf(stderr, "make-tutorial-pictures: %s: %s\n", card.file, SDL_GetError());
            ++failures;
        }
    }
    if (DrawHand(emoji, out)) {
        ++written;
    } else {
        std::fprintf(stderr, "make-tutorial-pictures: Hand.png: %s\n", SDL_GetError());
        ++failures;
    }
    if (DrawSubmitLabel(label, out)) {
        ++written;
    } else {
        std::fprintf(stderr, "make-tutorial-pictures: Submit.png: %s\n", SDL_GetError());
        ++failures;
    }
    TTF_CloseFont(emoji);
    TTF_CloseFont(label);
    TTF_CloseFont(text);
    TTF_Quit();
    std::printf("make-tutorial-pictures: wrote %d pictures to %s\n", written, out.c_str());
    return failures == 0 ? 0 : 1;
}
