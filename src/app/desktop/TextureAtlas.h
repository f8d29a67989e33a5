#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace tuvelo {

/// Small pictures packed side by side onto a few large textures. A field of tiles then draws
/// from one texture instead of switching between letters, and a software renderer pays for
/// every switch (at 200 tiles the switches cost as much as all the drawing).
class TextureAtlas {
public:
    /// Where a picture lies on its page, in the page's texture coordinates.
    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_FRect uv{0, 0, 1, 1};

        /// A point of the picture (0 to 1 across it, clamped as a lone texture would be) on
        /// the page.
        SDL_FPoint Map(SDL_FPoint t) const;
    };

    /// Pages of `pageSize` pixels a side (less when the renderer allows less); pictures larger
    /// than `largest` a side stay out.
    explicit TextureAtlas(SDL_Renderer* renderer, int pageSize = 2048, int largest = 256);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies the picture onto a page; none when it is too large or a page cannot be made.
    std::optional<Region> Add(SDL_Surface* picture);
    /// A white spot on the first page, for flat-coloured triangles to share its texture.
    std::optional<Region> White();

private:
    struct Page {
        SDL_Texture* texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool Place(Page& page, int width, int height, SDL_Rect& at) const;

    SDL_Renderer* _renderer;
    int _pageSize, _largest;
    std::vector<Page> _pages;
    std::optional<Region> _white;
    bool _whiteTried = false;
};

}  // namespace tuvelo
