#include "engine/backend/SdlTextureCache.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// A texture not drawn for this many frames is let go (it is uploaded again if it comes back).
constexpr std::uint64_t kUnusedFrames = 600;

} // namespace

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [id, e] : m_entries)
        SDL_DestroyTexture(e.texture);
}

bool SdlTextureCache::Upload(Entry& e, const Texture& t)
{
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(),
                                      t.height());
        if (!e.texture) {
            Debug::LogError("The picture '" + t.name() +
                            "' could not be put on the screen: " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(e.texture, t.pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const std::vector<std::uint8_t>& pixels = t.pixels();
    e.opaque = true;
    for (std::size_t i = 3; i < pixels.size() && e.opaque; i += 4)
        e.opaque = pixels[i] == 255;
    const std::uint8_t* upload = pixels.data();
    if (e.flip != SDL_FLIP_NONE) {
        const std::size_t w = static_cast<std::size_t>(t.width()), h = static_cast<std::size_t>(t.height());
        m_mirrored.resize(pixels.size());
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t from = (e.flip & SDL_FLIP_VERTICAL) ? h - 1 - y : y;
            for (std::size_t x = 0; x < w; ++x) {
                const std::size_t fx = (e.flip & SDL_FLIP_HORIZONTAL) ? w - 1 - x : x;
                std::copy_n(&pixels[4 * (from * w + fx)], 4, &m_mirrored[4 * (y * w + x)]);
            }
        }
        upload = m_mirrored.data();
    }
    SDL_UpdateTexture(e.texture, nullptr, upload, t.width() * 4);
    e.version = t.version();
    ++m_uploads;
    return true;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture, int flip, bool* opaque)
{
    if (!texture)
        return nullptr;
    auto [it, added] = m_entries.try_emplace(texture->id() * 4 + static_cast<std::uint64_t>(flip & 3));
    Entry& e = it->second;
    if (added) {
        e.source = texture;
        e.flip = flip & 3;
    }
    e.lastUsed = m_frame;
    // A refused picture is tried again only when it changes, so it is reported once.
    if ((added || e.version != texture->version()) && !Upload(e, *texture))
        e.version = texture->version();
    if (opaque)
        *opaque = e.opaque;
    return e.texture;
}

void SdlTextureCache::EndFrame()
{
    ++m_frame;
    if (m_frame % 60 != 0)
        return;
    std::erase_if(m_entries, [this](auto& kv) {
        const Entry& e = kv.second;
        if (!e.source.expired() && m_frame - e.lastUsed < kUnusedFrames)
            return false;
        SDL_DestroyTexture(e.texture);
        return true;
    });
}

} // namespace engine
