#pragma once
// Pictures kept at the size they are drawn (SDL's software renderer).
//
// The software renderer stretches a scaled picture on every draw, through
// temporary surfaces the size of the picture on screen: the street at the
// camera's zoom alone cost milliseconds a frame. A picture drawn at one size
// in two frames running is stretched once into a texture of that size, by
// the renderer itself and exactly as it would stretch it for the screen,
// and from then on copied 1:1. A picture that is only partly on screen and
// larger on screen than the view (a close camera) keeps only the part the
// view shows and a margin around it, made again when the view leaves it.
//
// Memory is bounded: at most kBudgetViews views' worth of pixels, the least
// recently drawn dropped first, and a copy not drawn for a second dropped.
// Opaque pictures are kept in the window's own pixel format, so that the
// copy is a plain copy of rows.

#include "engine/backend/SdlHandles.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class SdlScaledCache
{
public:
    // `opaqueFormat`: the pixel format opaque pictures are kept in (the window's).
    SdlScaledCache(SDL_Renderer* renderer, Uint32 opaqueFormat);

    struct Request
    {
        SDL_Texture* source = nullptr;
        std::uint64_t sourceKey = 0; // the source's identity (texture and mirroring) ...
        std::uint32_t version = 0;   // ... and the version of its pixels
        SDL_Rect src{};              // in the source
        SDL_Rect dst{};              // on screen, in whole pixels as the renderer draws it
        SDL_Rect visible{};          // the part of dst the clip leaves, not empty
        bool opaque = false;
    };
    // A texture holding the part `part` (relative to dst's top-left) of the
    // picture scaled to dst's size, covering the visible part; or null when
    // the picture is to be drawn scaled this time (a size not seen before).
    SDL_Texture* Get(const Request& request, SDL_Rect* part);
    // Once a frame, with the view's size: counts frames and drops what is not drawn.
    void EndFrame(glm::ivec2 viewSize);

    std::size_t size() const { return m_entries.size(); }
    std::int64_t pixels() const { return m_pixels; }
    int made() const { return m_made; }

private:
    struct Entry
    {
        std::uint64_t sourceKey = 0;
        SDL_Rect src{};
        glm::ivec2 size{0}; // the whole picture's size on screen
        std::uint32_t version = 0;
        sdl::TexturePtr texture; // null: seen once, not made yet
        SDL_Rect part{};
        std::uint64_t firstSeen = 0;
        std::uint64_t lastUsed = 0;
    };
    // Makes (or makes again) the copy of entry `index` for the request.
    bool Make(std::size_t index, const Request& r);
    // The part to keep of a picture of this size on screen, for a view showing `visible` of it.
    SDL_Rect PartFor(glm::ivec2 size, const SDL_Rect& visible) const;
    void Release(Entry& e);
    // Drops the least recently drawn copies until `pixels` more fit the budget.
    void MakeRoom(std::int64_t pixels);

    SDL_Renderer* m_renderer;
    Uint32 m_opaqueFormat;
    std::vector<Entry> m_entries; // few: a fight keeps a dozen or so
    std::int64_t m_pixels = 0;
    std::int64_t m_viewPixels = 1280 * 720;
    glm::ivec2 m_view{1280, 720};
    std::uint64_t m_frame = 1;
    int m_made = 0;
};

} // namespace engine
