#include "content/art/paint/Canvas.h"

#include "content/art/paint/Blend.h"

#include <cmath>

namespace content::art {

Canvas::Canvas(Bitmap& target) : m_target(target), m_clip(target.bounds()) {}

Mask Canvas::MaskOf(const Path& path, FillRule rule) const
{
    return Rasterize(path, rule, m_clip);
}

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity)
{
    const IRect area = mask.bounds().Intersect(m_clip);
    if (area.empty() || opacity <= 0.0f)
        return;
    const bool solid = paint.solid();
    const Color flat = paint.color();
    // Coverage below half a colour step changes nothing once stored.
    constexpr float kNothing = 0.5f / 255.0f;
    for (int y = area.y; y < area.bottom(); ++y) {
        const float* cover = mask.Row(y) + (area.x - mask.bounds().x);
        Rgba8* out = m_target.Row(y) + area.x;
        const float py = static_cast<float>(y) + 0.5f;
        for (int i = 0; i < area.w; ++i) {
            const float k = cover[i] * opacity;
            if (k < kNothing)
                continue;
            const Color c = solid ? flat : paint.At({static_cast<float>(area.x + i) + 0.5f, py});
            detail::BlendPixel(out[i], c.r, c.g, c.b, c.a * k, m_mode);
        }
    }
}

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule)
{
    FillMask(MaskOf(path, rule), paint);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint)
{
    Fill(path.Stroked(width), paint);
}

void Canvas::FillOutlined(const Path& path, const Paint& fill, const Color& outline, float outlineWidth)
{
    if (outlineWidth > 0.0f) {
        // The shape grown by the outline width: the shape itself and a round pen along its edge.
        Mask edge = MaskOf(path);
        edge.Unite(MaskOf(path.Stroked(2.0f * outlineWidth)));
        FillMask(edge, outline);
    }
    Fill(path, fill);
}

void Canvas::SoftShadow(const Path& path, const Color& color, int blur)
{
    // Rasterised without the clip, so a shadow cut by the clip still fades in from outside it.
    Mask m =
        Rasterize(path, FillRule::NonZero, path.Bounds().empty ? IRect{} : m_target.bounds().Grown(3 * blur));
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
