// Draws the gallery's pictures and cuts each into jigsaw pieces. Every picture is a small
// scene: a sky gradient, a sun or moon, rolling hills or waves, and emoji from Noto Color
// Emoji. For picture <ID> it writes, below OUTPUT_DIR/sprites/puzzles/:
//   <ID>.png          the finished picture (with a gold rim)
//   <ID>_Puzzel.png   the art every piece shows through its mask
//   <ID>_Frame.png    the board the pieces lie on: a faint ghost of the picture and the cuts
//   <ID>/<n>.png      the mask of piece n: white inside its jigsaw outline, clear outside
// OUTPUT_DIR/sprites/Gallery/Backdrop.png (a white plate the game tints) and
// OUTPUT_DIR/gallery-pictures.json, the pictures with their pieces in index order (the
// order is the stored format of the players' progress: never reorder the pieces of a picture
// that has shipped). Built and run by tools/make-gallery-pictures.
//
//   make-gallery-pictures OUTPUT_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../picture-kit/PictureKit.h"

namespace {

using picture_kit::Emoji;
using picture_kit::kEmojiFont;
using picture_kit::kEmojiPointSize;
using picture_kit::NewSurface;

constexpr int kSize = 800;    // pixels a side of every picture
constexpr double kTab = 0.2;  // tab radius, in cells
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Sticker {
    Uint32 emoji;
    double x, y, size;  // centre and size, in parts of the picture
};

struct Hill {
    Rgb color;
    double base, amplitude, waves, phase;  // base height from the top, in parts
};

struct Theme {
    const char* id;
    const char* title;
    int columns, rows;
    Rgb skyTop, skyBottom;
    Rgb orb;  // sun, moon or planet
    double orbX, orbY, orbRadius;
    std::vector<Hill> hills;
    std::vector<Sticker> stickers;
    unsigned seed;
};

const std::vector<Theme> kThemes{
    {"meadow",
     "Sunny Meadow",
     3,
     3,
     {0.45, 0.75, 1.0},
     {0.8, 0.93, 1.0},
     {1.0, 0.85, 0.3},
     0.75,
     0.2,
     0.11,
     {{{0.45, 0.75, 0.35}, 0.62, 0.04, 1.5, 0.3}, {{0.3, 0.62, 0.25}, 0.75, 0.05, 2.0, 1.7}},
     {{0x1F98B, 0.25, 0.3, 0.16},
      {0x1F33B, 0.2, 0.78, 0.2},
      {0x1F337, 0.5, 0.85, 0.16},
      {0x1F33C, 0.8, 0.8, 0.18},
      {0x1F41D, 0.55, 0.45, 0.1}},
     11},
    {"night",
     "Owl at Night",
     4,
     3,
     {0.05, 0.07, 0.2},
     {0.2, 0.2, 0.45},
     {0.97, 0.95, 0.8},
     0.25,
     0.22,
     0.1,
     {{{0.1, 0.2, 0.25}, 0.72, 0.05, 1.2, 0.0}, {{0.06, 0.13, 0.17}, 0.82, 0.04, 2.5, 2.0}},
     {{0x2B50, 0.6, 0.12, 0.08},
      {0x2B50, 0.85, 0.3, 0.06},
      {0x2B50, 0.45, 0.32, 0.05},
      {0x1F989, 0.62, 0.62, 0.3},
      {0x1F332, 0.18, 0.7, 0.26},
      {0x1F332, 0.88, 0.74, 0.2}},
     12},
    {"sea",
     "Under the Sea",
     4,
     4,
     {0.1, 0.55, 0.8},
     {0.02, 0.2, 0.45},
     {0.8, 0.95, 1.0},
     0.5,
     -0.05,
     0.2,
     {{{0.85, 0.75, 0.5}, 0.86, 0.03, 1.5, 0.5}},
     {{0x1F420, 0.25, 0.3, 0.2},
      {0x1F419, 0.7, 0.62, 0.26},
      {0x1F41F, 0.72, 0.22, 0.16},
      {0x1F421, 0.3, 0.65, 0.17},
      {0x1F41A, 0.15, 0.9, 0.1},
      {0x1FAB8, 0.85, 0.88, 0.14}},
     13},
    {"fruit",
     "Fruit Basket",
     4,
     4,
     {1.0, 0.9, 0.7},
     {0.95, 0.7, 0.5},
     {1.0, 0.97, 0.85},
     0.5,
     0.5,
     0.42,
     {{{0.7, 0.45, 0.25}, 0.8, 0.0, 1.0, 0.0}},
     {{0x1F34E, 0.3, 0.35, 0.2},
      {0x1F34C, 0.62, 0.3, 0.22},
      {0x1F347, 0.45, 0.6, 0.22},
      {0x1F353, 0.25, 0.65, 0.15},
      {0x1F34D, 0.75, 0.6, 0.24},
      {0x1F352, 0.5, 0.14, 0.12}},
     14},
    {"snow",
     "Snowy Village",
     5,
     4,
     {0.55, 0.7, 0.9},
     {0.85, 0.9, 1.0},
     {1.0, 1.0, 0.95},
     0.8,
     0.15,
     0.08,
     {{{0.92, 0.95, 1.0}, 0.6, 0.04, 1.3, 0.8}, {{1.0, 1.0, 1.0}, 0.76, 0.03, 2.0, 0.1}},
     {{0x26C4, 0.72, 0.66, 0.24},
      {0x1F3E0, 0.28, 0.55, 0.24},
      {0x1F332, 0.52, 0.5, 0.16},
      {0x2744, 0.15, 0.15, 0.08},
      {0x2744, 0.5, 0.2, 0.06},
      {0x1F98C, 0.3, 0.85, 0.18}},
     15},
    {"jungle",
     "Jungle Friends",
     5,
     4,
     {0.55, 0.85, 0.6},
     {0.2, 0.55, 0.3},
     {1.0, 0.95, 0.5},
     0.85,
     0.12,
     0.09,
     {{{0.15, 0.45, 0.2}, 0.7, 0.05, 2.0, 0.2}, {{0.08, 0.32, 0.12}, 0.82, 0.04, 3.0, 1.1}},
     {{0x1F412, 0.3, 0.4, 0.22},
      {0x1F99C, 0.72, 0.3, 0.2},
      {0x1F405, 0.62, 0.72, 0.28},
      {0x1F334, 0.12, 0.62, 0.26},
      {0x1F33A, 0.35, 0.88, 0.12}},
     16},
    {"space",
     "Into Space",
     5,
     5,
     {0.02, 0.02, 0.1},
     {0.15, 0.05, 0.3},
     {0.3, 0.55, 0.95},
     0.22,
     0.8,
     0.16,
     {},
     {{0x1F680, 0.62, 0.42, 0.3},
      {0x1FA90, 0.25, 0.25, 0.22},
      {0x1F47D, 0.82, 0.8, 0.14},
      {0x2B50, 0.85, 0.15, 0.07},
      {0x2B50, 0.45, 0.12, 0.05},
      {0x1F319, 0.5, 0.8, 0.12}},
     17},
    {"farm",
     "Busy Farm",
     5,
     5,
     {0.6, 0.82, 1.0},
     {0.9, 0.95, 1.0},
     {1.0, 0.8, 0.25},
     0.15,
     0.15,
     0.09,
     {{{0.75, 0.7, 0.3}, 0.55, 0.03, 1.0, 0.5}, {{0.45, 0.7, 0.3}, 0.68, 0.04, 1.8, 2.2}},
     {{0x1F404, 0.3, 0.66, 0.26},
      {0x1F416, 0.72, 0.82, 0.18},
      {0x1F413, 0.62, 0.6, 0.15},
      {0x1F69C, 0.75, 0.38, 0.2},
      {0x1F33E, 0.12, 0.88, 0.14},
      {0x1F3E1, 0.4, 0.35, 0.16}},
     18},
};

Uint8 Byte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

void Put(SDL_Surface* s, int x, int y, Rgb c, double a = 1.0) {
    auto* px = static_cast<Uint32*>(s->pixels);
    px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, Byte(c.r), Byte(c.g), Byte(c.b), Byte(a));
}

/// The sky, the orb and the hills, one pixel at a time.
void DrawScenery(SDL_Surface* s, const Theme& t) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double u = (x + 0.5) / kSize, v = (y + 0.5) / kSize;
            Rgb c = Mix(t.skyTop, t.skyBottom, v);
            const double d = std::hypot(u - t.orbX, v - t.orbY);
            const double glow = std::clamp(1.0 - (d - t.orbRadius) / (t.orbRadius * 1.2), 0.0, 1.0);
            c = Mix(c, t.orb, 0.25 * glow * glow);
            c = Mix(c, t.orb, std::clamp((t.orbRadius - d) * kSize, 0.0, 1.0));
            for (const Hill& h : t.hills) {
                const double top = h.base + h.amplitude * std::sin(u * h.waves * 2 * kPi + h.phase);
                c = Mix(c, h.color, std::clamp((v - top) * kSize, 0.0, 1.0));
            }
            Put(s, x, y, c);
        }
    }
}

bool DrawStickers(SDL_Surface* s, const Theme& t, TTF_Font* font) {
    for (const Sticker& st : t.stickers) {
        const int size = static_cast<int>(st.size * kSize);
        SDL_Surface* e = Emoji(font, st.emoji, size);
        if (e == nullptr) {
            std::fprintf(stderr, "make-gallery-pictures: %s: no emoji U+%X\n", t.id, st.emoji);
            return false;
        }
        SDL_SetSurfaceBlendMode(e, SDL_BLENDMODE_BLEND);
        SDL_Rect at{static_cast<int>(st.x * kSize) - size / 2,
                    static_cast<int>(st.y * kSize) - size / 2, 0, 0};
        SDL_BlitSurface(e, nullptr, s, &at);
        SDL_FreeSurface(e);
    }
    return true;
}

/// The jigsaw of a grid: for each inner edge, whether its tab sticks out to the right (or
/// down) or to the left (or up).
struct Jigsaw {
    int columns, rows;
    std::vector<int> vertical;    // (columns - 1) x rows: +1 tab into the right cell
    std::vector<int> horizontal;  // columns x (rows - 1): +1 tab into the cell below

    Jigsaw(int c, int r, unsigned seed) : columns(c), rows(r) {
        std::uint32_t state = seed * 2654435761u + 1;
        auto coin = [&state] {
            state = state * 1664525u + 1013904223u;
            return (state >> 16) & 1 ? 1 : -1;
        };
        for (int i = 0; i < (c - 1) * r; ++i)
            vertical.push_back(coin());
        for (int i = 0; i < c * (r - 1); ++i)
            horizontal.push_back(coin());
    }
    double CellW() const { return static_cast<double>(kSize) / columns; }
    double CellH() const { return static_cast<double>(kSize) / rows; }

    /// Whether the picture point (x, y) in pixels belongs to piece (col, row).
    bool Inside(int col, int row, double x, double y) const {
        const double w = CellW(), h = CellH(), r = kTab * std::min(w, h);
        const double x0 = col * w, y0 = row * h;
        bool in = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        // Tab circles sit on the edge midpoints, their centres pushed out by a third of r.
        auto disc = [&](double cx, double cy) { return std::hypot(x - cx, y - cy) < r; };
        const double push = r * 0.35;
        if (col > 0) {  // left edge: the tab of edge (col-1,row)
            const int dir = vertical[static_cast<std::size_t>(row * (columns - 1) + col - 1)];
            const double cx = x0 + (dir > 0 ? push : -push), cy = y0 + h / 2;
            if (disc(cx, cy))
                in = dir < 0;  // sticks into us from the left: theirs; out to the left: ours
        }
        if (col < columns - 1) {
            const int dir = vertical[static_cast<std::size_t>(row * (columns - 1) + col)];
            const double cx = x0 + w + (dir > 0 ? push : -push), cy = y0 + h / 2;
            if (disc(cx, cy))
                in = dir > 0;
        }
        if (row > 0) {
            const int dir = horizontal[static_cast<std::size_t>((row - 1) * columns + col)];
            const double cx = x0 + w / 2, cy = y0 + (dir > 0 ? push : -push);
            if (disc(cx, cy))
                in = dir < 0;
        }
        if (row < rows - 1) {
            const int dir = horizontal[static_cast<std::size_t>(row * columns + col)];
            const double cx = x0 + w / 2, cy = y0 + h + (dir > 0 ? push : -push);
            if (disc(cx, cy))
                in = dir > 0;
        }
        return in;
    }
};

/// The box a piece's mask covers, in picture pixels: its cell grown by a tab on every side.
SDL_Rect MaskBox(const Jigsaw& j, int col, int row) {
    const double w = j.CellW(), h = j.CellH(), r = kTab * std::min(w, h) * 1.4;
    const int x0 = std::max(0, static_cast<int>(std::floor(col * w - r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(row * h - r)));
    const int x1 = std::min(kSize, static_cast<int>(std::ceil((col + 1) * w + r)));
    const int y1 = std::min(kSize, static_cast<int>(std::ceil((row + 1) * h + r)));
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Coverage of the piece at a pixel, 4 x 4 samples.
double Coverage(const Jigsaw& j, int col, int row, int x, int y) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx)
            hits += j.Inside(col, row, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
    }
    return hits / 16.0;
}

bool Save(SDL_Surface* s, const std::filesystem::path& file) {
    if (IMG_SavePNG(s, file.string().c_str()) != 0) {
        std::fprintf(stderr, "make-gallery-pictures: cannot write %s: %s\n", file.string().c_str(),
                     IMG_GetError());
        return false;
    }
    return true;
}

Rgb Get(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
    return {r / 255.0, g / 255.0, b / 255.0};
}

/// The finished picture: the art inside a gold rim.
bool SaveFinished(SDL_Surface* art, const std::filesystem::path& file) {
    SDL_Surface* s = NewSurface(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int edge = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
            const Rgb gold = edge < 5 ? Rgb{0.75, 0.55, 0.15} : Rgb{1.0, 0.82, 0.3};
            Put(s, x, y, edge < 12 ? gold : Get(art, x, y));
        }
    }
    const bool ok = Save(s, file);
    SDL_FreeSurface(s);
    return ok;
}

/// The board: a dark plate with a faint ghost of the picture and the cut lines.
bool SaveBoard(SDL_Surface* art, const Jigsaw& j, const std::filesystem::path& file) {
    SDL_Surface* s = NewSurface(kSize, kSize);
    const Rgb plate{0.11, 0.15, 0.25};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int col = std::min(j.columns - 1, static_cast<int>(x / j.CellW()));
            const int row = std::min(j.rows - 1, static_cast<int>(y / j.CellH()));
            const bool here = j.Inside(col, row, x + 0.5, y + 0.5);
            // A pixel whose right or lower neighbour lies in another piece is on a cut.
            bool cut = false;
            for (auto [dx, dy] : {std::pair{2, 0}, std::pair{0, 2}}) {
                const int nx = std::min(kSize - 1, x + dx), ny = std::min(kSize - 1, y + dy);
                cut = cut || j.Inside(col, row, nx + 0.5, ny + 0.5) != here;
            }
            Rgb c = Mix(plate, Get(art, x, y), 0.18);
            if (cut)
                c = Mix(c, Rgb{1, 1, 1}, 0.35);
            Put(s, x, y, c);
        }
    }
    const bool ok = Save(s, file);
    SDL_FreeSurface(s);
    return ok;
}

bool SaveMask(const Jigsaw& j, int col, int row, const std::filesystem::path& file) {
    const SDL_Rect box = MaskBox(j, col, row);
    SDL_Surface* s = NewSurface(box.w, box.h);
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x)
            Put(s, x, y, {1, 1, 1}, Coverage(j, col, row, box.x + x, box.y + y));
    }
    const bool ok = Save(s, file);
    SDL_FreeSurface(s);
    return ok;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

/// One picture: its files, and its entry of gallery-pictures.json.
bool MakePicture(const Theme& t, TTF_Font* font, const std::filesystem::path& puzzles,
                 std::string& json) {
    SDL_Surface* art = NewSurface(kSize, kSize);
    DrawScenery(art, t);
    bool ok = DrawStickers(art, t, font);
    const Jigsaw jigsaw(t.columns, t.rows, t.seed);
    std::filesystem::create_directories(puzzles / t.id);
    ok = ok && Save(art, puzzles / (std::string(t.id) + "_Puzzel.png"));
    ok = ok && SaveFinished(art, puzzles / (std::string(t.id) + ".png"));
    ok = ok && SaveBoard(art, jigsaw, puzzles / (std::string(t.id) + "_Frame.png"));
    json += "    {\n      \"id\": \"" + std::string(t.id) + "\",\n      \"title\": \"" + t.title +
            "\",\n      \"pieces\": [\n";
    int index = 0;
    for (int row = 0; row < t.rows; ++row) {
        for (int col = 0; col < t.columns; ++col, ++index) {
            ok =
                ok && SaveMask(jigsaw, col, row, puzzles / t.id / (std::to_string(index) + ".png"));
            // Centres in picture pixels from the middle, y up: where the mask's middle lies.
            const SDL_Rect box = MaskBox(jigsaw, col, row);
            const double mx = box.x + box.w / 2.0 - kSize / 2.0;
            const double my = kSize / 2.0 - (box.y + box.h / 2.0);
            const double cx = (col + 0.5) * jigsaw.CellW() - kSize / 2.0;
            const double cy = kSize / 2.0 - (row + 0.5) * jigsaw.CellH();
            json += "        {\"mask\": \"puzzles/" + std::string(t.id) + "/" +
                    std::to_string(index) + "\", \"maskCenter\": [" + Number(mx) + ", " +
                    Number(my) + "], \"cellCenter\": [" + Number(cx) + ", " + Number(cy) +
                    "], \"cellSize\": [" + Number(jigsaw.CellW()) + ", " + Number(jigsaw.CellH()) +
                    "]}";
            json += index + 1 < t.columns * t.rows ? ",\n" : "\n";
        }
    }
    json += "      ]\n    }";
    SDL_FreeSurface(art);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-gallery-pictures OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path puzzles = out / "sprites" / "puzzles";
    std::filesystem::create_directories(puzzles);
    if (TTF_Init() != 0)
        return 1;
    TTF_Font* font = TTF_OpenFont(kEmojiFont, kEmojiPointSize);
    if (font == nullptr) {
        std::fprintf(stderr, "make-gallery-pictures: cannot open %s: %s\n", kEmojiFont,
                     TTF_GetError());
        return 1;
    }
    std::string json =
        "{\n  \"_comment\": \"Written by tools/make-gallery-pictures: the pictures and their "
        "pieces in index order, in picture pixels from the middle, y up.\",\n  \"pixels\": " +
        std::to_string(kSize) + ",\n  \"pictures\": [\n";
    bool ok = true;
    for (std::size_t i = 0; i < kThemes.size(); ++i) {
        ok = MakePicture(kThemes[i], font, puzzles, json) && ok;
        json += i + 1 < kThemes.size() ? ",\n" : "\n";
    }
    json += "  ]\n}\n";
    std::ofstream(out / "gallery-pictures.json") << json;
    // The plate behind the gallery: plain white, tinted by the game.
    std::filesystem::create_directories(out / "sprites" / "Gallery");
    SDL_Surface* white = NewSurface(8, 8);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ok = Save(white, out / "sprites" / "Gallery" / "Backdrop.png") && ok;
    SDL_FreeSurface(white);
    TTF_CloseFont(font);
    TTF_Quit();
    return ok ? 0 : 1;
}
