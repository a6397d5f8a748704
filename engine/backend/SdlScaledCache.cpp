#include "engine/backend/SdlScaledCache.h"

#include "engine/platform/FreeMemory.h"

#include <algorithm>

namespace engine {
namespace {

// Pixels kept at most, in views' worth: the street at the wide camera's zoom is one view.
constexpr std::int64_t kBudgetViews = 3;
// A picture larger on screen than this many views is not kept.
constexpr double kWholeViews = 1.25;
// A picture is kept once drawn alike this many frames running: making the
// copy costs about a frame's stretch, and tints that pulse change every other frame.
constexpr int kFramesBeforeKeeping = 3;
// A copy not drawn for this many frames is dropped.
constexpr std::uint64_t kUnusedFrames = 60;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameRgb(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::int64_t Area(glm::ivec2 s) { return static_cast<std::int64_t>(s.x) * s.y; }

} // namespace

SdlScaledCache::SdlScaledCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

bool SdlScaledCache::Keeps(glm::ivec2 size) const
{
    return size.x > 0 && size.y > 0 &&
           static_cast<double>(Area(size)) <= kWholeViews * static_cast<double>(m_viewPixels);
}

int SdlScaledCache::CountDraw(std::uint64_t sourceKey)
{
    auto it =
        std::find_if(m_sources.begin(), m_sources.end(), [&](const Source& s) { return s.key == sourceKey; });
    if (it == m_sources.end()) {
        m_sources.push_back({sourceKey, m_frame, 0, 0});
        it = m_sources.end() - 1;
    }
    if (it->frame != m_frame) {
        it->previous = it->frame + 1 == m_frame ? it->count : 0;
        it->count = 0;
        it->frame = m_frame;
    }
    ++it->count;
    return it->previous;
}

bool SdlScaledCache::Matches(const Entry& e, const Request& r) const
{
    return e.sourceKey == r.sourceKey && e.size == r.size && SameRect(e.src, r.src) &&
           SameRgb(e.tint, r.tint);
}

SdlScaledCache::Kept SdlScaledCache::Get(const Request& r)
{
    if (!Keeps(r.size))
        return {};
    // A source drawn more than once a frame (the street's two pieces) is
    // stretched once for all its draws at once, even while a zoom goes on.
    const bool several = CountDraw(r.sourceKey) > 1;
    Entry* found = nullptr;
    Entry* otherAlpha = nullptr; // the same copy at another opacity
    for (Entry& e : m_entries) {
        if (!Matches(e, r))
            continue;
        if (e.fades || e.tint.a == r.tint.a) {
            found = &e;
            break;
        }
        otherAlpha = &e;
    }
    const bool scaled = r.size.x != r.src.w || r.size.y != r.src.h;
    if (!found && otherAlpha && scaled && otherAlpha->lastUsed + 1 >= m_frame) {
        // Its opacity changes as it is drawn: the copy leaves it to the draw.
        found = otherAlpha;
        Release(*found);
        found->fades = true;
        found->tint.a = 255;
    }
    if (found) {
        Entry& e = *found;
        if (e.lastUsed + 1 == m_frame)
            ++e.frames;
        else if (e.lastUsed != m_frame)
            e.frames = 1;
        e.lastUsed = m_frame;
        const Uint8 left = e.fades ? r.tint.a : Uint8{255};
        if (Made(e) && e.version == r.version)
            return KeptOf(e, left);
        // Drawn alike for frames running (and its pixels current): made now.
        if ((e.frames < kFramesBeforeKeeping && !several) || !Make(e, r))
            return {};
        return KeptOf(e, left);
    }
    // A size not seen before is drawn scaled: it may be a zoom on its way.
    Entry e;
    e.sourceKey = r.sourceKey;
    e.src = r.src;
    e.size = r.size;
    e.tint = r.tint;
    e.version = r.version;
    e.frames = 1;
    e.lastUsed = m_frame;
    m_entries.push_back(std::move(e));
    if (!several || !Make(m_entries.back(), r))
        return {};
    return KeptOf(m_entries.back(), 255);
}

bool SdlScaledCache::Make(Entry& e, const Request& r)
{
    // The source's own format: the same stretch, and the copy as fast to draw.
    Uint32 format = 0, had = 0;
    if (SDL_QueryTexture(r.source, &format, nullptr, nullptr, nullptr) != 0)
        return false;
    if (e.texture &&
        (SDL_QueryTexture(e.texture.get(), &had, nullptr, nullptr, nullptr) != 0 || had != format))
        Release(e);
    if (!e.pixels.empty())
        Release(e);
    if (!e.texture) {
        // A picture kept at a new size or tint lets go of its other copies
        // first (a zoom or a fade makes one after another).
        for (Entry& other : m_entries)
            if (&other != &e && Made(other) && other.sourceKey == e.sourceKey && SameRect(other.src, e.src))
                Release(other);
        MakeRoom(Area(e.size));
        e.texture.reset(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, e.size.x, e.size.y));
        if (!e.texture)
            return false;
        m_pixels += Area(e.size);
    }
    e.version = r.version;
    // The renderer's own stretch, into the copy.
    SDL_Texture* const target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, e.texture.get());
    SDL_SetTextureBlendMode(r.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(r.source, e.tint.r, e.tint.g, e.tint.b);
    SDL_SetTextureAlphaMod(r.source, e.tint.a);
    const SDL_Rect whole{0, 0, e.size.x, e.size.y};
    SDL_RenderCopy(m_renderer, r.source, &r.src, &whole);
    SDL_SetTextureColorMod(r.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(r.source, 255);
    if (e.fades) {
        // Read back: the back end blends these pixels itself.
        e.pixels.resize(static_cast<std::size_t>(Area(e.size)));
        e.format = format;
        const bool read =
            SDL_RenderReadPixels(m_renderer, nullptr, format, e.pixels.data(), e.size.x * 4) == 0;
        SDL_SetRenderTarget(m_renderer, target);
        e.texture.reset();
        if (!read || SDL_BYTESPERPIXEL(format) != 4) {
            Release(e);
            return false;
        }
        ++m_made;
        return true;
    }
    SDL_SetRenderTarget(m_renderer, target);
    ++m_made;
    return true;
}

void SdlScaledCache::Release(Entry& e)
{
    if (Made(e)) {
        m_pixels -= Area(e.size);
        CountFreed(4 * Area(e.size));
    }
    e.texture.reset();
    e.pixels = {};
}

void SdlScaledCache::MakeRoom(std::int64_t pixels)
{
    const std::int64_t budget = kBudgetViews * m_viewPixels;
    while (m_pixels + pixels > budget) {
        // The least recently drawn copy that is not drawn this frame.
        Entry* oldest = nullptr;
        for (Entry& e : m_entries)
            if (Made(e) && e.lastUsed < m_frame && (!oldest || e.lastUsed < oldest->lastUsed))
                oldest = &e;
        if (!oldest)
            return; // everything kept is on screen now: a frame may go over
        // Let go of, not erased: the entry being made stays where it is.
        Release(*oldest);
    }
}

void SdlScaledCache::EndFrame(glm::ivec2 viewSize)
{
    m_viewPixels = std::max<std::int64_t>(Area(viewSize), 1);
    std::erase_if(m_sources, [this](const Source& s) { return m_frame - s.frame > kUnusedFrames; });
    std::erase_if(m_entries, [this](Entry& e) {
        if (m_frame - e.lastUsed <= kUnusedFrames)
            return false;
        Release(e);
        return true;
    });
    ++m_frame;
}

} // namespace engine
