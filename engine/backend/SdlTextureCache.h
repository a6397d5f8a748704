#pragma once
// Our textures on the renderer: uploaded on first use, uploaded again when a
// texture's version changes, and let go once the picture is gone or has not
// been drawn for a while.
//
// Where the renderer can draw into textures, the renderer's copy is the only
// one: a texture's own pixels are let go of once uploaded (unless it keeps
// them), and such a copy stays while the texture lives. Mirrored copies are
// made from it by the renderer, and when the cache goes the pixels are read
// back into their textures, so that another back end can show them.
//
// Under SDL's software renderer opaque pictures are kept in the window's own
// pixel format: copied by rows, stretched straight onto the screen.

#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlTextureCache
{
public:
    // `windowFormat`: the pixel format of the window the renderer draws in.
    SdlTextureCache(SDL_Renderer* renderer, Uint32 windowFormat);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Where a texture shows anything, found when it is uploaded: drawing the
    // rest changes nothing on screen, so it is left out.
    struct Look
    {
        bool opaque = false; // every pixel fully opaque
        SDL_Rect shown{};    // the pixels that are not fully transparent lie in it
        SDL_Rect hole{};     // a fully transparent rectangle inside (a frame, a vignette); may be empty
    };
    // The renderer's copy of a texture, current with its version; null if SDL refuses it.
    // `flip` (SDL_RendererFlip bits) asks for a copy with its pixels mirrored;
    // `look`, when given, receives where it shows anything.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture, int flip = SDL_FLIP_NONE, Look* look = nullptr);
    // Once a frame: counts frames and drops what is no longer needed.
    void EndFrame();

    std::size_t size() const { return m_entries.size(); }
    int uploads() const { return m_uploads; }

private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        std::weak_ptr<Texture> source;
        std::uint64_t lastUsed = 0;
        int flip = SDL_FLIP_NONE;
        Look look;
        bool only = false; // the texture let go of its pixels: this is the only copy
    };
    bool Upload(Entry& e, Texture& t);
    // A mirrored copy of the upright one, drawn by the renderer.
    bool Mirror(Entry& e, const Texture& t, SDL_Texture* upright);
    // The pixels of the only copy, back into its texture.
    void GiveBack(Entry& e);

    SDL_Renderer* m_renderer;
    bool m_targets = false; // the renderer draws into textures (and reads them back)
    Uint32 m_opaqueFormat = SDL_PIXELFORMAT_RGBA32;
    std::unordered_map<std::uint64_t, Entry> m_entries; // by texture id and flip
    std::uint64_t m_frame = 0;
    int m_uploads = 0;
};

} // namespace engine
