#include "content/art/fighters/Surface.h"

#include "content/art/paint/ToonStyle.h"

#include <algorithm>

namespace content::art {
namespace {

// Outlines never go below this many pixels, so small parts keep their edge at game size.
constexpr float kMinOutline = 2.0f;

} // namespace

Material Mat(const Color& base, float shine)
{
    const ToonStyle style{.base = base};
    return {base, ToonShadow(style), ToonHighlight(style), ToonOutline(style), shine};
}

Material Mat(std::uint32_t rrggbbaa, float shine) { return Mat(Hex(rrggbbaa), shine); }

Surface::Surface(PartCanvas& pc, const Shape& silhouette, const Color& ink, float shadowDepth,
                 float outlineScale)
    : m_pc(pc), m_thickness(silhouette.Thickness())
{
    Canvas& c = pc.canvas();
    m_outline = std::max(kMinOutline, 0.06f * m_thickness * outlineScale);
    c.Fill(silhouette.OutlinePath(m_outline), ink);

    m_path = silhouette.ToPath();
    const Path& body = m_path;
    m_body = c.MaskOf(body);
    const float len = glm::length(kLight);
    const glm::vec2 light = kLight / len;

    // What the silhouette would not cover if moved toward the light is its far side.
    m_shadow = m_body;
    if (shadowDepth > 0.0f)
        m_shadow.Subtract(c.MaskOf(body.Translated(light * (shadowDepth * m_thickness))));
    else
        m_shadow = Mask{};

    if (const std::optional<Path> spot = silhouette.Highlight(light)) {
        m_shine = c.MaskOf(*spot);
    } else {
        // A rim just inside the lit edge.
        m_shine = c.MaskOf(body.Translated(-light * (0.05f * m_thickness)));
        m_shine.Subtract(c.MaskOf(body.Translated(-light * (0.12f * m_thickness))));
    }
    m_shine.Intersect(m_body);
}

void Surface::FillClipped(Mask region, const Material& m)
{
    Canvas& c = m_pc.canvas();
    region.Intersect(m_body);
    c.FillMask(region, m.base);
    if (!m_shadow.empty()) {
        Mask s = region;
        s.Intersect(m_shadow);
        c.FillMask(s, m.shadow);
    }
    if (m.shine > 0.0f) {
        Mask h = region;
        h.Intersect(m_shine);
        c.FillMask(h, m.light, m.shine);
    }
}

void Surface::Fill(const Material& m) { FillClipped(m_body, m); }

void Surface::Fill(const Path& region, const Material& m, float line)
{
    Canvas& c = m_pc.canvas();
    const Mask inside = c.MaskOf(region);
    FillClipped(inside, m);
    const float width = line >= 0.0f ? line : std::max(1.5f, 0.7f * m_outline);
    if (width > 0.0f) {
        // The line runs just outside the region, so the seams of a region made
        // of several overlapping shapes stay hidden inside it.
        Mask edge = c.MaskOf(region.Stroked(2.0f * width));
        edge.Subtract(inside);
        edge.Intersect(m_body);
        c.FillMask(edge, m.ink);
    }
}

void Surface::Paint(const Path& shape, const Color& color, float opacity)
{
    Canvas& c = m_pc.canvas();
    Mask m = c.MaskOf(shape);
    m.Intersect(m_body);
    c.FillMask(m, color, opacity);
}

void Surface::Shadow(const Path& region, const Material& m, float opacity)
{
    Paint(region, m.shadow, opacity);
}

void Surface::Rim(const Color& color, glm::vec2 toward, float share, float opacity)
{
    const glm::vec2 d = glm::normalize(toward) * std::max(kMinOutline, share * m_thickness);
    // What the silhouette no longer covers when moved away from the light is its lit edge.
    Mask rim = m_body;
    rim.Subtract(m_pc.canvas().MaskOf(m_path.Translated(-d)));
    m_pc.canvas().FillMask(rim, color, opacity);
}

} // namespace content::art
