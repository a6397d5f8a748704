#include "engine/backend/SdlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FreeMemory.h"

#include <algorithm>

namespace engine {
namespace {

// A texture not drawn for this many frames is let go (it is uploaded again if it comes back).
constexpr std::uint64_t kUnusedFrames = 600;
// Once this much was let go (pixels handed to the renderer, copies destroyed,
// kept stretched copies dropped), the freed pages go back to the system: most
// were painted on other threads, whose heaps would otherwise keep them.
constexpr std::int64_t kFreedBeforeReturning = 4 << 20;

std::int64_t Bytes(const Texture& t) { return static_cast<std::int64_t>(t.width()) * t.height() * 4; }

std::int64_t Bytes(SDL_Texture* texture)
{
    int w = 0, h = 0;
    return texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0
               ? static_cast<std::int64_t>(w) * h * 4
               : 0;
}

// Where straight-alpha RGBA pixels show anything: the box of the pixels that
// are not fully transparent, and the largest fully transparent rectangle
// grown row by row about the middle, if the middle is clear.
SdlTextureCache::Look LookOf(const std::vector<std::uint8_t>& px, int w, int h)
{
    SdlTextureCache::Look look;
    auto alpha = [&](int x, int y) { return px[4 * (static_cast<std::size_t>(y) * w + x) + 3]; };
    look.opaque = true;
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = alpha(x, y);
            look.opaque = look.opaque && a == 255;
            if (a != 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
        }
    look.shown = x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
    const int cx = w / 2, cy = h / 2;
    if (look.opaque || alpha(cx, cy) != 0)
        return look;
    int lo = 0, hi = w;
    std::int64_t best = 0;
    for (int k = 0; cy - k >= 0 && cy + k < h; ++k) {
        for (const int y : {cy - k, cy + k}) {
            if (alpha(cx, y) != 0)
                return look;
            // The clear run about the middle, within the rows before.
            int a = cx, b = cx + 1;
            while (a > lo && alpha(a - 1, y) == 0)
                --a;
            while (b < hi && alpha(b, y) == 0)
                ++b;
            lo = a, hi = b;
        }
        const std::int64_t area = static_cast<std::int64_t>(hi - lo) * (2 * k + 1);
        if (area > best) {
            best = area;
            look.hole = {lo, cy - k, hi - lo, 2 * k + 1};
        }
    }
    return look;
}

// A rectangle of a w x h texture, in a copy mirrored by `flip`.
SDL_Rect Mirrored(SDL_Rect r, int flip, int w, int h)
{
    if (flip & SDL_FLIP_HORIZONTAL)
        r.x = w - (r.x + r.w);
    if (flip & SDL_FLIP_VERTICAL)
        r.y = h - (r.y + r.h);
    return r;
}

} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, Uint32 windowFormat) : m_renderer(renderer)
{
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(m_renderer, &info) == 0;
    m_targets = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    if (known && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
        (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888))
        m_opaqueFormat = windowFormat;
}

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [id, e] : m_entries) {
        GiveBack(e);
        SDL_DestroyTexture(e.texture);
    }
}

void SdlTextureCache::GiveBack(Entry& e)
{
    const std::shared_ptr<Texture> t = e.source.lock();
    if (!e.only || !t || !t->released() || t->version() != e.version)
        return;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(t->width()) *
                                   static_cast<std::size_t>(t->height()) * 4);
    SDL_Texture* const target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, e.texture);
    const bool read =
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), t->width() * 4) == 0;
    SDL_SetRenderTarget(m_renderer, target);
    if (read)
        t->RestorePixels(std::move(rgba));
    else
        Debug::LogError("The picture '" + t->name() +
                        "' could not be read back from the screen: " + SDL_GetError());
}

bool SdlTextureCache::Upload(Entry& e, Texture& t)
{
    if (t.released()) {
        // Another back end holds its pixels (one window's renderer at a time shows them).
        Debug::LogError("The picture '" + t.name() + "' is held by another renderer");
        return false;
    }
    const std::vector<std::uint8_t>& pixels = t.pixels();
    e.look = LookOf(pixels, t.width(), t.height());
    const Uint32 format = e.look.opaque ? m_opaqueFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
    Uint32 had = 0;
    if (e.texture && (SDL_QueryTexture(e.texture, &had, nullptr, nullptr, nullptr) != 0 || had != format)) {
        // New pixels that are (or are no longer) see-through: a texture of the other kind.
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        // A texture the renderer draws into can be read back and mirrored by it.
        e.texture = SDL_CreateTexture(m_renderer, format,
                                      m_targets ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                      t.width(), t.height());
        if (!e.texture) {
            Debug::LogError("The picture '" + t.name() +
                            "' could not be put on the screen: " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(e.texture, t.pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const std::uint8_t* upload = pixels.data();
    std::vector<std::uint8_t> converted;
    bool only = false;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        // The window's format for an opaque picture: B, G, R in memory where R, G, B were.
        // Pixels the renderer's copy replaces are turned where they lie, not copied
        // (the street alone is 5.7 MB).
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN && m_targets)
            converted = t.TakePixels();
        only = !converted.empty();
        if (only) {
            for (std::size_t i = 0; i < converted.size(); i += 4)
                std::swap(converted[i], converted[i + 2]);
        } else {
            converted.resize(pixels.size());
            SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(), t.width() * 4,
                              format, converted.data(), t.width() * 4);
        }
        upload = converted.data();
    }
    SDL_UpdateTexture(e.texture, nullptr, upload, t.width() * 4);
    e.version = t.version();
    e.only = only || (m_targets && t.ReleasePixels());
    if (e.only)
        CountFreed(Bytes(t));
    ++m_uploads;
    return true;
}

bool SdlTextureCache::Mirror(Entry& e, const Texture& t, SDL_Texture* upright)
{
    // In the upright copy's format (which follows whether it is opaque).
    Uint32 format = 0, had = 0;
    SDL_QueryTexture(upright, &format, nullptr, nullptr, nullptr);
    if (e.texture && (SDL_QueryTexture(e.texture, &had, nullptr, nullptr, nullptr) != 0 || had != format)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, t.width(), t.height());
        if (!e.texture) {
            Debug::LogError("The picture '" + t.name() + "' could not be mirrored: " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(e.texture, t.pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Texture* const target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, e.texture);
    SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(m_renderer, upright, nullptr, nullptr, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(e.flip));
    SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, target);
    e.version = t.version();
    return true;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture, int flip, Look* look)
{
    if (!texture)
        return nullptr;
    flip &= 3;
    // A mirrored copy is made from the upright one, which the renderer then holds too.
    Look uprightLook;
    SDL_Texture* upright = nullptr;
    if (flip != SDL_FLIP_NONE) {
        if (!m_targets)
            return nullptr;
        upright = Get(texture, SDL_FLIP_NONE, &uprightLook);
        if (!upright)
            return nullptr;
    }
    auto [it, added] = m_entries.try_emplace(texture->id() * 4 + static_cast<std::uint64_t>(flip));
    Entry& e = it->second;
    if (added) {
        e.source = texture;
        e.flip = flip;
    }
    e.lastUsed = m_frame;
    if (added || e.version != texture->version()) {
        const bool made = flip != SDL_FLIP_NONE ? Mirror(e, *texture, upright) : Upload(e, *texture);
        // A refused picture is tried again only when it changes, so it is reported once.
        if (!made)
            e.version = texture->version();
        if (flip != SDL_FLIP_NONE) {
            e.look = uprightLook;
            e.look.shown = Mirrored(uprightLook.shown, flip, texture->width(), texture->height());
            e.look.hole = Mirrored(uprightLook.hole, flip, texture->width(), texture->height());
        }
    }
    if (look)
        *look = e.look;
    return e.texture;
}

void SdlTextureCache::EndFrame()
{
    ++m_frame;
    if (m_frame % 60 != 0)
        return;
    std::erase_if(m_entries, [this](auto& kv) {
        const Entry& e = kv.second;
        // The only copy of a picture stays as long as the picture.
        if (!e.source.expired() && (e.only || m_frame - e.lastUsed < kUnusedFrames))
            return false;
        CountFreed(Bytes(e.texture));
        SDL_DestroyTexture(e.texture);
        return true;
    });
    ReturnFreeMemoryIfMuch(kFreedBeforeReturning);
}

} // namespace engine
