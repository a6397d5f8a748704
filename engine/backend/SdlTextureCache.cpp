#include "engine/backend/SdlTextureCache.h"

#include "engine/core/Log.h"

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
    SDL_UpdateTexture(e.texture, nullptr, t.pixels().data(), t.width() * 4);
    e.version = t.version();
    ++m_uploads;
    return true;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture)
{
    if (!texture)
        return nullptr;
    auto [it, added] = m_entries.try_emplace(texture->id());
    Entry& e = it->second;
    if (added)
        e.source = texture;
    e.lastUsed = m_frame;
    // A refused picture is tried again only when it changes, so it is reported once.
    if ((added || e.version != texture->version()) && !Upload(e, *texture))
        e.version = texture->version();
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
