#pragma once
// Our textures on the renderer: uploaded on first use, uploaded again when a
// texture's version changes, and let go once the picture is gone or has not
// been drawn for a while.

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
    explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's copy of a texture, current with its version; null if SDL refuses it.
    // `flip` (SDL_RendererFlip bits) asks for a copy with its pixels mirrored;
    // `opaque`, when given, tells whether every pixel is fully opaque.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture, int flip = SDL_FLIP_NONE,
                     bool* opaque = nullptr);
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
        bool opaque = false;
    };
    bool Upload(Entry& e, const Texture& t);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Entry> m_entries; // by texture id and flip
    std::vector<std::uint8_t> m_mirrored;               // scratch for a mirrored upload
    std::uint64_t m_frame = 0;
    int m_uploads = 0;
};

} // namespace engine
