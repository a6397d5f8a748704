#include "engine/backend/SdlRenderBackend.h"

#include "engine/render/FillShape.h"
#include "engine/render/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

SDL_Color ToColor(const glm::vec4& c)
{
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Texels of a source span of `texels` drawn over `pixels` pixels: the span
// [from, to) of the pixels needs these, with two more each side where the
// span stops short of the ends (the filter reads neighbours).
glm::ivec2 TexelsFor(int texels, int pixels, int from, int to)
{
    const double k = static_cast<double>(texels) / static_cast<double>(pixels);
    const int a = from <= 0 ? 0 : std::max(0, static_cast<int>(std::floor(from * k)) - 2);
    const int b = to >= pixels ? texels : std::min(texels, static_cast<int>(std::ceil(to * k)) + 2);
    return {a, b};
}

// Where texels [a, b) of `texels` over `pixels` pixels from `origin` land, in whole
// pixels: the picture's own ends stay where they are.
glm::ivec2 PixelsFor(int texels, int pixels, int origin, glm::ivec2 t)
{
    const double k = static_cast<double>(pixels) / static_cast<double>(texels);
    const int a = t.x == 0 ? 0 : static_cast<int>(std::floor(t.x * k));
    const int b = t.y == texels ? pixels : static_cast<int>(std::ceil(t.y * k));
    return {origin + a, origin + b};
}

// The part of `src`, drawn over `at`, that the `visible` part of `at` shows.
SDL_Rect ShownPart(const SDL_Rect& src, const SDL_Rect& at, const SDL_Rect& visible)
{
    const glm::ivec2 x = TexelsFor(src.w, at.w, visible.x - at.x, visible.x + visible.w - at.x);
    const glm::ivec2 y = TexelsFor(src.h, at.h, visible.y - at.y, visible.y + visible.h - at.y);
    return {src.x + x.x, src.y + y.x, x.y - x.x, y.y - y.x};
}

// Where that part goes on screen.
SDL_Rect ShownOnScreen(const SDL_Rect& src, const SDL_Rect& at, const SDL_Rect& part)
{
    const glm::ivec2 x = PixelsFor(src.w, at.w, at.x, {part.x - src.x, part.x - src.x + part.w});
    const glm::ivec2 y = PixelsFor(src.h, at.h, at.y, {part.y - src.y, part.y - src.y + part.h});
    return {x.x, y.x, x.y - x.x, y.y - y.x};
}

// Where a picture's look (its shown box and clear hole) lies once its `src`
// is stretched to `size`, from (0, 0): the box a texel wider and the hole a
// texel narrower all round, since the filter reaches that far, plus a pixel
// for rounding.
SdlTextureCache::Look ScaledLook(const SdlTextureCache::Look& look, const SDL_Rect& src, glm::ivec2 size)
{
    auto span = [](int from, int to, int origin, int texels, int pixels, bool outward) {
        const double k = static_cast<double>(pixels) / static_cast<double>(texels);
        const int grow = outward ? 1 : -1;
        const double a = (from - origin - grow) * k, b = (to - origin + grow) * k;
        int lo = outward ? static_cast<int>(std::floor(a)) - 1 : static_cast<int>(std::ceil(a)) + 1;
        int hi = outward ? static_cast<int>(std::ceil(b)) + 1 : static_cast<int>(std::floor(b)) - 1;
        lo = std::clamp(lo, 0, pixels);
        hi = std::clamp(hi, 0, pixels);
        return glm::ivec2{lo, std::max(lo, hi)};
    };
    auto rect = [&](const SDL_Rect& r, bool outward) {
        if (r.w <= 0 || r.h <= 0)
            return SDL_Rect{};
        const glm::ivec2 x = span(r.x, r.x + r.w, src.x, src.w, size.x, outward);
        const glm::ivec2 y = span(r.y, r.y + r.h, src.y, src.h, size.y, outward);
        return SDL_Rect{x.x, y.x, x.y - x.x, y.y - y.x};
    };
    SdlTextureCache::Look scaled = look;
    scaled.shown = rect(look.shown, true);
    scaled.hole = rect(look.hole, false);
    return scaled;
}

} // namespace

glm::vec2 SdlRenderBackend::Mapping::ToPixels(DrawSpace space, glm::vec2 p) const
{
    const glm::vec2 origin{static_cast<float>(view.x), static_cast<float>(view.y)};
    const glm::vec2 size{static_cast<float>(view.w), static_cast<float>(view.h)};
    if (space == DrawSpace::Canvas)
        return {origin.x + p.x * canvasToPixels, origin.y + size.y - p.y * canvasToPixels};
    const glm::vec2 d = (p - camera) * worldToPixels;
    return {origin.x + size.x * 0.5f + d.x, origin.y + size.y * 0.5f - d.y};
}

float SdlRenderBackend::Mapping::UnitScale(DrawSpace space) const
{
    // A world text's size is in hundredths of a world unit.
    return space == DrawSpace::Canvas ? canvasToPixels : worldToPixels.y / 100.0f;
}

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<SdlWindow> window)
    : m_window(std::move(window)), m_renderer(m_window->renderer()),
      m_textures(m_renderer, SDL_GetWindowPixelFormat(m_window->window())),
      m_text(std::make_unique<SdlText>(m_renderer))
{
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m_software && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0)
        m_scaled = std::make_unique<SdlScaledCache>(m_renderer);
}

SdlRenderBackend::~SdlRenderBackend() = default;

glm::vec2 SdlRenderBackend::MeasureText(const TextBlock& text, float maxWidth) const
{
    return m_text->Measure(text, maxWidth);
}

void SdlRenderBackend::Present(const DrawList& list, const FrameView& frame)
{
    if (!m_presenting && !m_captureNext)
        return;
    const SDL_Rect view = m_window->viewRect();
    Mapping m;
    m.view = view;
    m.camera = frame.cameraPosition;
    const float halfHeight = frame.cameraHalfHeight > 0 ? frame.cameraHalfHeight : 1.0f;
    const float pixelsPerUnit = static_cast<float>(view.h) / (2.0f * halfHeight);
    m.worldToPixels = {pixelsPerUnit, pixelsPerUnit};
    m.canvasToPixels = CanvasScale({view.w, view.h});

    // The bars outside the view are black; the view takes the camera's colour.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (view.w > 0 && view.h > 0) {
        // An opaque fill: set, not blended.
        const SDL_Color c = ToColor(frame.clearColor);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(m_renderer, &view);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_clip = view;
        SDL_RenderSetClipRect(m_renderer, &m_clip);
        for (const DrawItem& item : list.items()) {
            SetClip(item, m);
            if (item.kind == DrawItem::Kind::Text)
                DrawText(item, m);
            else
                DrawQuad(item, m);
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_captureNext) {
        m_captureNext = false;
        Capture();
    }
    SDL_RenderPresent(m_renderer);
    m_textures.EndFrame();
    if (m_scaled)
        m_scaled->EndFrame({view.w, view.h});
    m_text->EndFrame();
}

void SdlRenderBackend::SetClip(const DrawItem& item, const Mapping& m)
{
    SDL_Rect want = m.view;
    if (item.clip) {
        const glm::vec2 a = m.ToPixels(item.space, {item.clipRect.x, item.clipRect.y});
        const glm::vec2 b = m.ToPixels(item.space, {item.clipRect.z, item.clipRect.w});
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        const SDL_Rect r{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                         static_cast<int>(std::lround(hi.x - lo.x)),
                         static_cast<int>(std::lround(hi.y - lo.y))};
        if (!SDL_IntersectRect(&r, &m.view, &want))
            want = {m.view.x, m.view.y, 0, 0};
    }
    if (!SameRect(want, m_clip)) {
        m_clip = want;
        SDL_RenderSetClipRect(m_renderer, &m_clip);
    }
}

bool SdlRenderBackend::DrawUpright(const DrawItem& item, const Mapping& m, SDL_Texture* texture,
                                   SdlTextureCache::Look look, glm::vec2 lo, glm::vec2 hi)
{
    // The corners of the quad's rectangle lo..hi (the whole quad, or a bar's share).
    const glm::vec2 st[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    glm::vec2 p[4];
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = m.ToPixels(item.space, QuadPoint(item.corners, st[i]));
    // Upright: bottom and top edges level, the sides plumb (mirrored or not).
    constexpr float kTolerance = 0.01f;
    auto same = [](float a, float b) { return std::abs(a - b) <= kTolerance; };
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x))
        return false;
    const glm::vec2 a = glm::min(p[0], p[2]), b = glm::max(p[0], p[2]);
    SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
    // The rectangle's share of the sprite, in whole texels (rows run down from the top).
    const glm::ivec4 r = item.sprite->rect;
    auto texel = [](int origin, int length, float share) {
        return origin + static_cast<int>(std::lround(share * static_cast<float>(length)));
    };
    const int x0 = texel(r.x, r.z, lo.x), x1 = texel(r.x, r.z, hi.x);
    const int y0 = texel(r.y, r.w, 1.0f - hi.y), y1 = texel(r.y, r.w, 1.0f - lo.y);
    if (x1 <= x0 || y1 <= y0)
        return true;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    if (src.w != r.z || src.h != r.w) {
        // A bar's share of a sprite drawn at its own size: the share's texels
        // where the whole sprite's would be (the renderer puts the whole one at
        // whole pixels), so that the bar's fill sits exactly on its frame.
        const glm::vec2 q0 = m.ToPixels(item.space, item.corners[0]),
                        q2 = m.ToPixels(item.space, item.corners[2]);
        const glm::vec2 wa = glm::min(q0, q2), wb = glm::max(q0, q2);
        if (same(wb.x - wa.x, static_cast<float>(r.z)) && same(wb.y - wa.y, static_cast<float>(r.w)))
            dst = {std::trunc(wa.x) + std::round(a.x - wa.x), std::trunc(wa.y) + std::round(a.y - wa.y),
                   static_cast<float>(src.w), static_cast<float>(src.h)};
    }
    // Where the renderer draws it: in whole pixels, as it cuts the rectangle.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&at, &m_clip, &visible))
        return true; // wholly off the view
    int flip = SDL_FLIP_NONE;
    if (p[1].x < p[0].x)
        flip |= SDL_FLIP_HORIZONTAL;
    if (p[3].y > p[0].y) // the top edge is drawn below the bottom one
        flip |= SDL_FLIP_VERTICAL;
    int mirrored = SDL_FLIP_NONE;
    if (m_software && flip != SDL_FLIP_NONE) {
        // SDL's software renderer mirrors a draw through two temporary
        // surfaces the size of the screen rectangle; a mirrored copy of the
        // texture, made once, is drawn as it stands (without one, the
        // renderer mirrors the draw itself).
        if (SDL_Texture* copy = m_textures.Get(item.sprite->texture, flip, &look)) {
            const Texture& t = *item.sprite->texture;
            texture = copy;
            mirrored = flip;
            if (flip & SDL_FLIP_HORIZONTAL)
                src.x = t.width() - (src.x + src.w);
            if (flip & SDL_FLIP_VERTICAL)
                src.y = t.height() - (src.y + src.h);
            flip = SDL_FLIP_NONE;
        }
    }
    const bool opaque = look.opaque;
    const SDL_Color c = m_vertexColor;
    auto copy = [&](SDL_Texture* from, const SDL_Rect& part, const SDL_Rect& to, SDL_Color mod) {
        SetBlend(from, opaque);
        SDL_SetTextureColorMod(from, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(from, mod.a);
        SDL_RenderCopy(m_renderer, from, &part, &to);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
    };
    // Only what shows of `whole` (a picture's rectangle in its look's
    // coordinates, drawn 1:1 at `at`) is drawn: the box of its visible
    // pixels, less a clear rectangle inside. `origin` is where `whole` starts
    // in the picture drawn; `draw(part, to)` draws a part of it.
    auto eachShown = [&](SDL_Point origin, const SDL_Rect& whole, const SdlTextureCache::Look& where,
                         auto&& draw) {
        SDL_Rect box{}, hole{};
        if (!SDL_IntersectRect(&whole, &where.shown, &box))
            return;
        auto part = [&](int x, int y, int w, int h) {
            if (w > 0 && h > 0)
                draw(SDL_Rect{origin.x + x - whole.x, origin.y + y - whole.y, w, h},
                     SDL_Rect{at.x + x - whole.x, at.y + y - whole.y, w, h});
        };
        if (!SDL_IntersectRect(&box, &where.hole, &hole) ||
            8 * static_cast<std::int64_t>(hole.w) * hole.h < static_cast<std::int64_t>(box.w) * box.h) {
            part(box.x, box.y, box.w, box.h);
            return;
        }
        part(box.x, box.y, box.w, hole.y - box.y);                              // above the hole
        part(box.x, hole.y + hole.h, box.w, box.y + box.h - hole.y - hole.h);   // below it
        part(box.x, hole.y, hole.x - box.x, hole.h);                            // left of it
        part(hole.x + hole.w, hole.y, box.x + box.w - hole.x - hole.w, hole.h); // right of it
    };
    auto copyShown = [&](SDL_Texture* from, SDL_Point origin, const SDL_Rect& whole,
                         const SdlTextureCache::Look& where, SDL_Color mod) {
        eachShown(origin, whole, where,
                  [&](const SDL_Rect& part, const SDL_Rect& to) { copy(from, part, to, mod); });
    };
    const bool scaled = at.w != src.w || at.h != src.h;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (m_scaled && flip == SDL_FLIP_NONE && !item.clip && !item.sprite->texture->pointFilter &&
        (scaled || tinted)) {
        SdlScaledCache::Request request;
        request.source = texture;
        request.sourceKey = item.sprite->texture->id() * 4 + static_cast<std::uint64_t>(mirrored);
        request.version = item.sprite->texture->version();
        request.src = src;
        request.size = {at.w, at.h};
        // The tint goes into the copy; an opaque copy has no alpha to take a fade.
        request.tint = {c.r, c.g, c.b, opaque ? Uint8{255} : c.a};
        const SdlScaledCache::Kept kept = m_scaled->Get(request);
        SDL_Surface* frame = kept.pixels ? FrameSurface() : nullptr;
        if (frame) {
            // A fading copy, blended into the frame here.
            SDL_RenderFlush(m_renderer);
            const bool locked = SDL_MUSTLOCK(frame);
            if (!locked || SDL_LockSurface(frame) == 0) {
                eachShown({0, 0}, {0, 0, at.w, at.h}, ScaledLook(look, src, {at.w, at.h}),
                          [&](const SDL_Rect& part, const SDL_Rect& to) {
                              BlendFaded(*frame, kept, at.w, part, to);
                          });
                if (locked)
                    SDL_UnlockSurface(frame);
            }
            return true;
        }
        if (kept.texture) {
            const SDL_Color rest{255, 255, 255, opaque ? c.a : kept.alpha};
            const SDL_Rect whole{0, 0, at.w, at.h};
            if (scaled)
                copyShown(kept.texture, {0, 0}, whole, ScaledLook(look, src, {at.w, at.h}), rest);
            else
                copyShown(kept.texture, {0, 0}, src, look, rest); // a tint keeps clear pixels clear
            return true;
        }
        // The renderer stretches the whole picture even when little of it
        // shows: one too large to keep (a close camera) is stretched from the
        // part of it that shows. Its pixels may sit up to a pixel from where
        // the whole picture's stretch puts them.
        if (scaled && !m_scaled->Keeps(request.size) &&
            2 * static_cast<std::int64_t>(visible.w) * visible.h < static_cast<std::int64_t>(at.w) * at.h) {
            const SDL_Rect shown = ShownPart(src, at, visible);
            copy(texture, shown, ShownOnScreen(src, at, shown), c);
            return true;
        }
    }
    if (m_software && !scaled && flip == SDL_FLIP_NONE) {
        copyShown(texture, {src.x, src.y}, src, look, c);
        return true;
    }
    SetBlend(texture, opaque);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

int SdlRenderBackend::Vertex(const DrawItem& item, const Mapping& m, glm::vec2 st)
{
    const glm::vec2 p = m.ToPixels(item.space, QuadPoint(item.corners, st));
    // Quad coordinates run up from the bottom; texture rows run down from the top.
    const glm::vec4& uv = m_uv;
    m_vertices.push_back(
        {{p.x, p.y}, m_vertexColor, {uv.x + st.x * (uv.z - uv.x), uv.w + st.y * (uv.y - uv.w)}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void SdlRenderBackend::DrawQuad(const DrawItem& item, const Mapping& m)
{
    if (item.color.a <= 0.0f || m_clip.w <= 0 || m_clip.h <= 0)
        return;
    const FillShape shape = FillShape::Of(item);
    if (shape.empty())
        return;
    SDL_Texture* texture = nullptr;
    SdlTextureCache::Look look;
    m_uv = {0, 0, 1, 1};
    if (item.sprite) {
        texture = m_textures.Get(item.sprite->texture, SDL_FLIP_NONE, &look);
        if (!texture)
            return;
        m_uv = item.sprite->uv();
    }
    m_vertexColor = ToColor(item.color);
    // A whole sprite, or a bar's share of it, standing upright is a copy of its rectangle.
    if (texture && shape.rectangle && DrawUpright(item, m, texture, look, shape.points[0], shape.points[2]))
        return;
    if (texture)
        SetBlend(texture, look.opaque);
    m_vertices.clear();
    m_indices.clear();

    constexpr float kCell = 256.0f; // pixels
    auto pixels = [&](glm::vec2 st) { return m.ToPixels(item.space, QuadPoint(item.corners, st)); };
    auto cells = [&](glm::vec2 a, glm::vec2 b) {
        const float length = glm::length(pixels(b) - pixels(a));
        return std::clamp(static_cast<int>(std::ceil(length / kCell)), 1, 32);
    };
    const auto& pts = shape.points;
    if (shape.rectangle) {
        // A rectangle of the quad (the whole of it, or a bar's share): a grid of cells,
        // each as the triangle pair A-B-C, A-C-D that renderers know as a rectangle.
        const glm::vec2 lo = pts[0], hi = pts[2];
        const int nx = cells(pts[0], pts[1]), ny = cells(pts[1], pts[2]);
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                Vertex(item, m,
                       glm::mix(lo, hi,
                                glm::vec2(static_cast<float>(i) / static_cast<float>(nx),
                                          static_cast<float>(j) / static_cast<float>(ny))));
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, c = d + 1;
                for (int k : {a, b, c, a, c, d})
                    m_indices.push_back(k);
            }
    } else {
        // A pie: each slice of the fan, cut into n x n smaller triangles when large.
        for (int t = 1; t + 1 < shape.count; ++t) {
            const glm::vec2 o = pts[0], e1 = pts[static_cast<std::size_t>(t)] - o,
                            e2 = pts[static_cast<std::size_t>(t + 1)] - o;
            const int n =
                std::max(cells(o, pts[static_cast<std::size_t>(t)]),
                         cells(pts[static_cast<std::size_t>(t)], pts[static_cast<std::size_t>(t + 1)]));
            const float step = 1.0f / static_cast<float>(n);
            auto at = [&](int i, int j) {
                return Vertex(item, m,
                              o + e1 * (static_cast<float>(i) * step) + e2 * (static_cast<float>(j) * step));
            };
            for (int i = 0; i < n; ++i)
                for (int j = 0; i + j < n; ++j) {
                    for (int k : {at(i, j), at(i + 1, j), at(i, j + 1)})
                        m_indices.push_back(k);
                    if (i + j + 1 < n)
                        for (int k : {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
                            m_indices.push_back(k);
                }
        }
    }
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

SDL_Surface* SdlRenderBackend::FrameSurface() const
{
    // The software renderer draws the window's frame into the window's surface.
    if (!m_software || SDL_GetRenderTarget(m_renderer))
        return nullptr;
    SDL_Surface* frame = SDL_GetWindowSurface(m_window->window());
    int w = 0, h = 0;
    if (!frame || frame->format->BytesPerPixel != 4 || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 ||
        w != frame->w || h != frame->h)
        return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    return sx == 1.0f && sy == 1.0f ? frame : nullptr;
}

void SdlRenderBackend::BlendFaded(SDL_Surface& frame, const SdlScaledCache::Kept& kept, int rowPixels,
                                  SDL_Rect part, SDL_Rect to) const
{
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&to, &m_clip, &clipped))
        return;
    part.x += clipped.x - to.x;
    part.y += clipped.y - to.y;
    int bpp = 0;
    Uint32 rm = 0, gm = 0, bm = 0, am = 0;
    if (!SDL_PixelFormatEnumToMasks(kept.format, &bpp, &rm, &gm, &bm, &am) || bpp != 32 || am == 0)
        return;
    auto shift = [](Uint32 mask) { return static_cast<Uint32>(__builtin_ctz(mask)); };
    const Uint32 sr = shift(rm), sg = shift(gm), sb = shift(bm), sa = shift(am);
    const SDL_PixelFormat& f = *frame.format;
    const Uint32 dr = f.Rshift, dg = f.Gshift, db = f.Bshift;
    const Uint32 modulate = kept.alpha;
    // SDL's blend of a faded picture, step for step: the opacity faded, the
    // colour weighed by it, then over the frame.
    for (int y = 0; y < clipped.h; ++y) {
        const Uint32* from = kept.pixels +
                             static_cast<std::size_t>(part.y + y) * static_cast<std::size_t>(rowPixels) +
                             static_cast<std::size_t>(part.x);
        auto* into = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame.pixels) +
                                               static_cast<std::ptrdiff_t>(clipped.y + y) * frame.pitch) +
                     clipped.x;
        for (int x = 0; x < clipped.w; ++x) {
            const Uint32 s = from[x];
            const Uint32 a = (((s >> sa) & 0xFF) * modulate) / 255;
            if (a == 0)
                continue;
            Uint32 r = (s >> sr) & 0xFF, g = (s >> sg) & 0xFF, b = (s >> sb) & 0xFF;
            if (a < 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            const Uint32 d = into[x];
            const Uint32 rest = 255 - a;
            r += rest * ((d >> dr) & 0xFF) / 255;
            g += rest * ((d >> dg) & 0xFF) / 255;
            b += rest * ((d >> db) & 0xFF) / 255;
            Uint32 out = (r << dr) | (g << dg) | (b << db);
            if (f.Amask != 0)
                out |= (a + rest * ((d >> f.Ashift) & 0xFF) / 255) << f.Ashift;
            into[x] = out;
        }
    }
}

void SdlRenderBackend::SetBlend(SDL_Texture* texture, bool opaque) const
{
    // An opaque picture at full opacity covers what is under it: copied, not blended.
    SDL_SetTextureBlendMode(texture,
                            opaque && m_vertexColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawText(const DrawItem& item, const Mapping& m)
{
    if (!item.text || item.color.a <= 0.0f || m_clip.w <= 0 || m_clip.h <= 0)
        return;
    glm::vec2 lo{0.0f}, hi{0.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = m.ToPixels(item.space, item.corners[i]);
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    const SDL_FRect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    m_text->Draw(*item.text, box, m.UnitScale(item.space), item.color);
}

void SdlRenderBackend::Capture()
{
    // The whole window, bars and all, as the player sees it.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Screenshot shot;
    shot.width = w;
    shot.height = h;
    shot.rgba.resize(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4);
    if (w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), w * 4) != 0) {
        m_capture.reset();
        return;
    }
    m_capture = std::move(shot);
}

} // namespace engine
