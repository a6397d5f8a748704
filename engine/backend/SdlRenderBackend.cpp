#include "engine/backend/SdlRenderBackend.h"

#include "engine/render/FillShape.h"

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
    : m_window(std::move(window)), m_renderer(m_window->renderer()), m_textures(m_renderer),
      m_text(std::make_unique<SdlText>(m_renderer))
{
}

SdlRenderBackend::~SdlRenderBackend() = default;

glm::vec2 SdlRenderBackend::MeasureText(const TextBlock& text, float maxWidth) const
{
    return m_text->Measure(text, maxWidth);
}

void SdlRenderBackend::Present(const DrawList& list, const FrameView& frame)
{
    const SDL_Rect view = m_window->viewRect();
    Mapping m;
    m.view = view;
    m.camera = frame.cameraPosition;
    const float halfHeight = frame.cameraHalfHeight > 0 ? frame.cameraHalfHeight : 1.0f;
    const float pixelsPerUnit = static_cast<float>(view.h) / (2.0f * halfHeight);
    m.worldToPixels = {pixelsPerUnit, pixelsPerUnit};
    m.canvasToPixels = static_cast<float>(view.w) / kCanvasWidth;

    // The bars outside the view are black; the view takes the camera's colour.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (view.w > 0 && view.h > 0) {
        const SDL_Color c = ToColor(frame.clearColor);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(m_renderer, &view);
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
        Capture(view);
    }
    SDL_RenderPresent(m_renderer);
    m_textures.EndFrame();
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

void SdlRenderBackend::DrawQuad(const DrawItem& item, const Mapping& m)
{
    if (item.color.a <= 0.0f || m_clip.w <= 0 || m_clip.h <= 0)
        return;
    const FillShape shape = FillShape::Of(item);
    if (shape.empty())
        return;
    SDL_Texture* texture = nullptr;
    glm::vec4 uv{0, 0, 1, 1};
    if (item.sprite) {
        texture = m_textures.Get(item.sprite->texture);
        if (!texture)
            return;
        uv = item.sprite->uv();
    }
    const SDL_Color color = ToColor(item.color);
    SDL_Vertex vertices[8];
    int indices[18];
    const int n = shape.count;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 st = shape.points[static_cast<std::size_t>(i)];
        const glm::vec2 p = m.ToPixels(item.space, QuadPoint(item.corners, st));
        // Quad coordinates run up from the bottom; texture rows run down from the top.
        vertices[i] = {{p.x, p.y}, color, {uv.x + st.x * (uv.z - uv.x), uv.w + st.y * (uv.y - uv.w)}};
    }
    for (int t = 0; t < n - 2; ++t) {
        indices[t * 3] = 0;
        indices[t * 3 + 1] = t + 1;
        indices[t * 3 + 2] = t + 2;
    }
    SDL_RenderGeometry(m_renderer, texture, vertices, n, indices, (n - 2) * 3);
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

void SdlRenderBackend::Capture(const SDL_Rect& view)
{
    Screenshot shot;
    shot.width = view.w;
    shot.height = view.h;
    shot.rgba.resize(static_cast<std::size_t>(view.w) * static_cast<std::size_t>(view.h) * 4);
    if (view.w <= 0 || view.h <= 0 ||
        SDL_RenderReadPixels(m_renderer, &view, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), view.w * 4) != 0) {
        m_capture.reset();
        return;
    }
    m_capture = std::move(shot);
}

} // namespace engine
