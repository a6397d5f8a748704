#include "content/art/paint/Canvas.h"

#include "content/art/paint/Blend.h"

#include <algorithm>

namespace content::art {

Canvas::Canvas(Bitmap& target) : m_target(target), m_clip(target.bounds()) {}

Mask Canvas::MaskOf(const Path& path, FillRule rule) const
{
    return Rasterize(path, rule, m_clip);
}

void Canvas::CompositeRow(int y, int x, const float* cover, int count, const Paint& paint, float opacity)
{
    // Coverage below half a colour step changes nothing once stored.
    constexpr float kNothing = 0.5f / 255.0f;
    const bool solid = paint.solid();
    const Color flat = paint.color();
    // Fully covered pixels under an opaque colour are simply replaced.
    const bool replace = solid && m_mode == BlendMode::Normal && flat.a >= 1.0f && opacity >= 1.0f;
    const Rgba8 flatBytes = ToRgba8(flat);
    Rgba8* out = m_target.Row(y) + x;
    if (!solid) {
        if (m_shade.size() < static_cast<std::size_t>(count))
            m_shade.resize(static_cast<std::size_t>(count));
        paint.ShadeRow(x, y, count, m_shade.data());
    }
    for (int i = 0; i < count; ++i) {
        const float m = cover[i];
        if (m == 0.0f)
            continue;
        if (replace && m == 1.0f) {
            out[i] = flatBytes;
            continue;
        }
        const float k = m * opacity;
        if (k < kNothing)
            continue;
        const Color& c = solid ? flat : m_shade[static_cast<std::size_t>(i)];
        detail::BlendPixel(out[i], c.r, c.g, c.b, c.a * k, m_mode);
    }
}

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity)
{
    const IRect area = mask.bounds().Intersect(m_clip);
    if (area.empty() || opacity <= 0.0f)
        return;
    opacity = std::min(opacity, 1.0f);
    for (int y = area.y; y < area.bottom(); ++y)
        CompositeRow(y, area.x, mask.Row(y) + (area.x - mask.bounds().x), area.w, paint, opacity);
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule)
{
    RasterizeRows(path, rule, m_clip, [&](int y, int x, const float* cover, int count) {
        CompositeRow(y, x, cover, count, paint, 1.0f);
    });
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint)
{
    Fill(path.Stroked(width), paint);
}

void Canvas::FillOutlined(const Path& path, const Paint& fill, const Color& outline, float outlineWidth)
{
    // The pen covers both sides of the edge, so the shape's own soft edge lands on outline colour.
    if (outlineWidth > 0.0f)
        Fill(path.Stroked(2.0f * outlineWidth), outline);
    Fill(path, fill);
}

void Canvas::SoftShadow(const Path& path, const Color& color, int blur)
{
    // Rasterised past the clip, so a shadow cut by the clip still fades in from beyond it.
    Mask m = Rasterize(path, FillRule::NonZero, m_target.bounds().Grown(3 * blur));
    m.Blur(blur);
    FillMask(m, color);
}

void Canvas::Glow(const Path& path, const Color& color, int blur, float strength)
{
    Mask m = Rasterize(path, FillRule::NonZero, m_target.bounds().Grown(3 * blur));
    m.Blur(blur);
    m.Scale(strength);
    const BlendMode old = m_mode;
    m_mode = BlendMode::Add;
    FillMask(m, color);
    m_mode = old;
}

} // namespace content::art
