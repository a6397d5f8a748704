#pragma once
// Pictures kept at the size they are drawn (SDL's software renderer).
//
// The software renderer stretches a scaled picture on every draw, through
// temporary surfaces the size of the picture on screen: the street at the
// camera's zoom alone cost milliseconds a frame. A picture drawn at one size
// in three frames running is stretched once into a texture of that size, by
// the renderer itself and exactly as it would stretch it for the screen,
// and from then on copied 1:1 (a zoom on its way makes nothing, unless the
// picture is drawn more than once a frame: the street's two pieces). Pictures
// larger on screen than kWholeViews views are not kept (a close camera).
// A tint (colour, and the opacity of a see-through picture) that stays as
// long goes into the copy too: a tinted picture is blended by SDL's
// plain blitter rather than its slower tinting one, which rounds differently
// (by a step or two at most). A scaled picture whose opacity changes from
// frame to frame (the blood overlay's pulse, a fade) keeps a copy with its
// colour but without its opacity, which the draw applies: one stretch for
// the whole fade, where each step of it was a new stretch. That copy is kept
// as pixels, not a texture: SDL's blitter for a faded see-through picture is
// its slowest (about 3 ns a pixel), so the back end blends it into the frame
// itself, with the same arithmetic; it stays so until it is dropped.
//
// Memory is bounded: one copy a picture, at most kBudgetViews views' worth of
// pixels in all, the least recently drawn dropped first, and a copy not drawn
// for a second dropped.
// A copy has its source's pixel format (opaque pictures the window's:
// SdlTextureCache.h), so that an opaque one is copied by rows.

#include "engine/backend/SdlHandles.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class SdlScaledCache
{
public:
    explicit SdlScaledCache(SDL_Renderer* renderer);

    struct Request
    {
        SDL_Texture* source = nullptr;
        std::uint64_t sourceKey = 0;        // the source's identity (texture and mirroring) ...
        std::uint32_t version = 0;          // ... and the version of its pixels
        SDL_Rect src{};                     // in the source
        glm::ivec2 size{0};                 // on screen, in whole pixels as the renderer draws it
        SDL_Color tint{255, 255, 255, 255}; // colour and opacity the copy takes
    };
    struct Kept
    {
        SDL_Texture* texture = nullptr;
        Uint8 alpha = 255; // the opacity the draw still applies (a fading copy holds none)
        // A fading copy: its pixels instead of a texture, size.x a row, in `format`.
        const Uint32* pixels = nullptr;
        Uint32 format = 0;
    };
    // A texture of the source's rectangle scaled to the size and tinted, or
    // null: draw it as it is this time (not drawn alike long enough, or too large).
    Kept Get(const Request& request);
    // Whether a picture of this size on screen is small enough to keep.
    bool Keeps(glm::ivec2 size) const;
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
        glm::ivec2 size{0};
        SDL_Color tint{}; // what the copy holds: a fading one, full opacity
        std::uint32_t version = 0;
        bool fades = false;      // matches its colour at any opacity
        sdl::TexturePtr texture; // null: seen, not made yet (or fading: in pixels)
        std::vector<Uint32> pixels;
        Uint32 format = 0;
        int frames = 0; // frames running it was drawn in
        std::uint64_t lastUsed = 0;
    };
    // Draws of a source a frame: a source drawn several times a frame is kept at once.
    struct Source
    {
        std::uint64_t key = 0;
        std::uint64_t frame = 0; // the frame `count` is of
        int count = 0;
        int previous = 0; // in the frame before it
    };
    // Counts a draw of the source; returns its draws in the last frame.
    int CountDraw(std::uint64_t sourceKey);
    bool Make(Entry& e, const Request& r);
    static bool Made(const Entry& e) { return e.texture || !e.pixels.empty(); }
    Kept KeptOf(const Entry& e, Uint8 alpha) const
    {
        return {e.texture.get(), alpha, e.pixels.data(), e.format};
    }
    // Whether e is a copy of the request's picture, size and colour (at some opacity).
    bool Matches(const Entry& e, const Request& r) const;
    void Release(Entry& e);
    // Lets go of the least recently drawn copies until `pixels` more fit the budget.
    void MakeRoom(std::int64_t pixels);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries; // few: a fight keeps a dozen or so
    std::vector<Source> m_sources;
    std::int64_t m_pixels = 0;
    std::int64_t m_viewPixels = 1280 * 720;
    std::uint64_t m_frame = 1;
    int m_made = 0;
};

} // namespace engine
