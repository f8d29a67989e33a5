/*
 * Packs small pictures in rows onto square pages and hands back where each one landed, in texture
 * coordinates. Add reserves a spot through Place on the newest page, or on a fresh page when that
 * one is full, and then copies the pixels in. Regions hold bare texture pointers which the
 * destructor frees, so they must not be used once the atlas is gone.
 */
#include "app/desktop/TextureAtlas.h"

#include <algorithm>

#include "platform/Log.h"

namespace tuvelo {

SDL_FPoint TextureAtlas::Region::Map(SDL_FPoint t) const {
    return {uv.x + std::clamp(t.x, 0.0f, 1.0f) * uv.w, uv.y + std::clamp(t.y, 0.0f, 1.0f) * uv.h};
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int largest)
    : _renderer(renderer), _pageSize(pageSize), _largest(largest) {
    SDL_RendererInfo info;
    // A reported maximum of zero sets no limit, so the requested page size stands.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        _pageSize = std::min({_pageSize, info.max_texture_width, info.max_texture_height});
    }
    // Add relies on this cap: a picture that passes its size check fits an empty page.
    _largest = std::min(_largest, _pageSize);
}

TextureAtlas::~TextureAtlas() {
    for (Page& page : _pages)
        SDL_DestroyTexture(page.texture);
}

// Reserves by moving the page's cursor. On a 256-pixel page, pictures of 100x40 and 100x60 land at
// (0, 0) and (100, 0); a third 100 wide would end at 300, so it starts a row at (0, 60).
bool TextureAtlas::Place(Page& page, int width, int height, SDL_Rect& at) const {
    // Shelves: pictures left to right, a new row above the tallest of the row when one is full.
    if (page.shelfX + width > _pageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height > _pageSize)
        return false;
    at = {page.shelfX, page.shelfY, width, height};
    page.shelfX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

std::optional<TextureAtlas::Region> TextureAtlas::Add(SDL_Surface* picture) {
    if (picture == nullptr || picture->w > _largest || picture->h > _largest)
        return std::nullopt;
    SDL_Rect at;
    if (_pages.empty() || !Place(_pages.back(), picture->w, picture->h, at)) {
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, _pageSize, _pageSize);
        if (texture == nullptr) {
            Log::Error(std::string("cannot make a page for small pictures: ") + SDL_GetError());
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _pages.push_back({texture});
        // Cannot fail here, as the page is empty and the picture no larger than it.
        Place(_pages.back(), picture->w, picture->h, at);
    }
    // SDL_UpdateTexture copies bytes without converting them, so the surface must first have the
    // page's pixel format.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr)
        return std::nullopt;
    const int updated = SDL_UpdateTexture(_pages.back().texture, &at, argb->pixels, argb->pitch);
    SDL_FreeSurface(argb);
    if (updated != 0)
        return std::nullopt;
    const float size = static_cast<float>(_pageSize);
    return Region{_pages.back().texture,
                  {static_cast<float>(at.x) / size, static_cast<float>(at.y) / size,
                   static_cast<float>(at.w) / size, static_cast<float>(at.h) / size}};
}

std::optional<TextureAtlas::Region> TextureAtlas::White() {
    if (!_whiteTried) {
        // Set before the attempt, so a failure is not tried again.
        _whiteTried = true;
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        if (white != nullptr) {
            SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
            if (auto region = Add(white)) {
                // Every corner samples the middle of the spot, never a neighbour's edge.
                region->uv = {region->uv.x + region->uv.w / 2, region->uv.y + region->uv.h / 2, 0,
                              0};
                _white = region;
            }
            SDL_FreeSurface(white);
        }
    }
    return _white;
}

}  // namespace tuvelo
