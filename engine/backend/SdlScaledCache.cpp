#include "engine/backend/SdlScaledCache.h"

#include <algorithm>

namespace engine {
namespace {

// Pixels kept at most, in views' worth: the street at the wide camera's zoom is one view.
constexpr std::int64_t kBudgetViews = 3;
// A picture larger on screen than this many views keeps only a part around the view.
constexpr float kWholeViews = 1.25f;
// A copy not drawn for this many frames is dropped.
constexpr std::uint64_t kUnusedFrames = 60;
// Copies of a size at most per picture (the parts two pieces of a street show).
constexpr int kPartsPerPicture = 2;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

} // namespace

SdlScaledCache::SdlScaledCache(SDL_Renderer* renderer, Uint32 opaqueFormat)
    : m_renderer(renderer), m_opaqueFormat(opaqueFormat)
{
}

SDL_Texture* SdlScaledCache::Get(const Request& r, SDL_Rect* part)
{
    const glm::ivec2 size{r.dst.w, r.dst.h};
    const SDL_Rect visible{r.visible.x - r.dst.x, r.visible.y - r.dst.y, r.visible.w, r.visible.h};
    Entry* kept = nullptr; // a kept part that misses the view (the least recently drawn)
    Entry* seen = nullptr; // seen in an earlier frame, not made yet
    int parts = 0;
    for (Entry& e : m_entries) {
        if (e.sourceKey != r.sourceKey || e.size != size || !SameRect(e.src, r.src))
            continue;
        if (!e.texture) {
            if (e.firstSeen == m_frame)
                return nullptr; // first seen this frame: wait for the next one
            seen = &e;
        } else if (e.version == r.version && Contains(e.part, visible)) {
            e.lastUsed = m_frame;
            *part = e.part;
            return e.texture.get();
        } else {
            ++parts;
            if (!kept || e.lastUsed < kept->lastUsed)
                kept = &e;
        }
    }
    Entry* make = seen;
    if (!make && kept && (parts >= kPartsPerPicture || kept->version != r.version))
        make = kept;
    if (!make) {
        // A size not seen before is drawn scaled: it may be a zoom on its way.
        // A further part of a picture already kept is made at once.
        Entry e;
        e.sourceKey = r.sourceKey;
        e.src = r.src;
        e.size = size;
        e.version = r.version;
        e.firstSeen = m_frame;
        m_entries.push_back(std::move(e));
        if (!kept) {
            m_entries.back().lastUsed = m_frame;
            return nullptr;
        }
        make = &m_entries.back();
    }
    make->lastUsed = m_frame;
    if (!Make(static_cast<std::size_t>(make - m_entries.data()), r))
        return nullptr;
    *part = make->part;
    return make->texture.get();
}

SDL_Rect SdlScaledCache::PartFor(glm::ivec2 size, const SDL_Rect& visible) const
{
    const SDL_Rect whole{0, 0, size.x, size.y};
    if (static_cast<float>(Area(whole)) <= kWholeViews * static_cast<float>(m_viewPixels))
        return whole;
    // The view and an eighth of it around: a camera that moves a little keeps the part.
    const int mx = m_view.x / 8, my = m_view.y / 8;
    const int x0 = std::max(visible.x - mx, 0), y0 = std::max(visible.y - my, 0);
    const int x1 = std::min(visible.x + visible.w + mx, size.x),
              y1 = std::min(visible.y + visible.h + my, size.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SdlScaledCache::Make(std::size_t index, const Request& r)
{
    Entry& e = m_entries[index];
    const SDL_Rect visible{r.visible.x - r.dst.x, r.visible.y - r.dst.y, r.visible.w, r.visible.h};
    const SDL_Rect part = PartFor(e.size, visible);
    const Uint32 format = r.opaque ? m_opaqueFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
    Uint32 had = 0;
    int w = 0, h = 0;
    if (e.texture && (SDL_QueryTexture(e.texture.get(), &had, nullptr, &w, &h) != 0 || had != format ||
                      w != part.w || h != part.h)) {
        Release(e);
    }
    if (!e.texture) {
        MakeRoom(Area(part));
        e.texture.reset(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, part.w, part.h));
        if (!e.texture)
            return false;
        m_pixels += Area(part);
    }
    e.part = part;
    e.version = r.version;
    // The renderer's own stretch of the whole picture, of which the target keeps the part.
    SDL_Texture* const target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, e.texture.get());
    SDL_SetTextureBlendMode(r.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(r.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(r.source, 255);
    const SDL_Rect whole{-part.x, -part.y, e.size.x, e.size.y};
    SDL_RenderCopy(m_renderer, r.source, &r.src, &whole);
    SDL_SetRenderTarget(m_renderer, target);
    ++m_made;
    return true;
}

void SdlScaledCache::Release(Entry& e)
{
    if (e.texture)
        m_pixels -= Area(e.part);
    e.texture.reset();
    e.part = {};
}

void SdlScaledCache::MakeRoom(std::int64_t pixels)
{
    const std::int64_t budget = kBudgetViews * m_viewPixels;
    while (m_pixels + pixels > budget) {
        // The least recently drawn copy that is not in use this frame.
        std::size_t oldest = m_entries.size();
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].texture && m_entries[i].lastUsed < m_frame &&
                (oldest == m_entries.size() || m_entries[i].lastUsed < m_entries[oldest].lastUsed))
                oldest = i;
        if (oldest == m_entries.size())
            return; // everything kept is on screen now: a frame may go over
        // Released, not erased: the entry being made stays where it is.
        Release(m_entries[oldest]);
    }
}

void SdlScaledCache::EndFrame(glm::ivec2 viewSize)
{
    m_view = glm::max(viewSize, glm::ivec2(1));
    m_viewPixels = static_cast<std::int64_t>(m_view.x) * m_view.y;
    std::erase_if(m_entries, [this](Entry& e) {
        if (m_frame - e.lastUsed <= kUnusedFrames)
            return false;
        Release(e);
        return true;
    });
    ++m_frame;
}

} // namespace engine
