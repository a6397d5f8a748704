#include "content/art/paint/Canvas.h"

#include "content/art/paint/Blend.h"

#include <algorithm>
#include <cstring>

namespace content::art {

Canvas::Canvas(Bitmap& target) : m_target(target), m_clip(target.bounds()) {}

Mask Canvas::MaskOf(const Path& path, FillRule rule) const { return Rasterize(path, rule, m_clip); }

namespace {

std::uint32_t Bits(const Rgba8& p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, &p, sizeof v);
    return v;
}

// Whether four coverages are all zero (either sign), as one test.
bool NothingIn4(const float* cover)
{
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, cover, sizeof a);
    std::memcpy(&b, cover + 2, sizeof b);
    return ((a | b) & 0x7FFFFFFF7FFFFFFFULL) == 0;
}

// One row's pixels under coverage `cover`, in one blend mode, from one colour
// (Solid) or from a gradient's ramp entries. A pixel's result depends only on
// its coverage, its colour and what is below it, and runs of pixels alike in
// all three (inside a shape, over a plain or vertically shaded backdrop) are
// common: such a pixel takes its neighbour's result instead of blending again.
template <BlendMode Mode, bool Solid>
void CompositeSpan(Rgba8* out, const float* cover, int count, const Paint& paint, const std::uint8_t* shade,
                   float opacity, bool replace)
{
    // Coverage below half a colour step changes nothing once stored.
    constexpr float kNothing = 0.5f / 255.0f;
    const Color flat = paint.color();
    const Rgba8 flatBytes = replace ? ToRgba8(flat) : Rgba8{};
    float lastCover = -1.0f;
    std::uint32_t lastBelow = 0;
    int lastShade = -1;
    Rgba8 lastOut{};
    for (int i = 0; i < count; ++i) {
        // Masks hold long stretches of nothing (round a blurred shadow, outside an intersection): skipped
        // four at a time.
        while (i + 4 <= count && NothingIn4(cover + i))
            i += 4;
        if (i == count)
            break;
        const float m = cover[i];
        if (m == 0.0f)
            continue;
        if (Solid && replace && m == 1.0f) {
            // Fully covered pixels under an opaque colour are simply replaced.
            out[i] = flatBytes;
            continue;
        }
        const float k = m * opacity;
        if (k < kNothing)
            continue;
        const int entry = Solid ? 0 : shade[i];
        const std::uint32_t below = Bits(out[i]);
        if (m == lastCover && below == lastBelow && entry == lastShade) {
            out[i] = lastOut;
            continue;
        }
        const Color& c = Solid ? flat : paint.RampAt(static_cast<std::uint8_t>(entry));
        detail::BlendPixel(out[i], c.r, c.g, c.b, c.a * k, Mode);
        lastCover = m;
        lastBelow = below;
        lastShade = entry;
        lastOut = out[i];
    }
}

template <BlendMode Mode>
void CompositeSpan(Rgba8* out, const float* cover, int count, const Paint& paint, const std::uint8_t* shade,
                   float opacity, bool replace)
{
    if (paint.solid())
        CompositeSpan<Mode, true>(out, cover, count, paint, shade, opacity, replace);
    else
        CompositeSpan<Mode, false>(out, cover, count, paint, shade, opacity, replace);
}

} // namespace

void Canvas::CompositeRow(int y, int x, const float* cover, int count, const Paint& paint, float opacity)
{
    const bool solid = paint.solid();
    const bool replace = solid && m_mode == BlendMode::Normal && paint.color().a >= 1.0f && opacity >= 1.0f;
    Rgba8* out = m_target.Row(y) + x;
    const std::uint8_t* shade = nullptr;
    if (!solid) {
        if (m_shade.size() < static_cast<std::size_t>(count))
            m_shade.resize(static_cast<std::size_t>(count));
        paint.ShadeRow(x, y, count, m_shade.data());
        shade = m_shade.data();
    }
    switch (m_mode) {
    case BlendMode::Normal:
        CompositeSpan<BlendMode::Normal>(out, cover, count, paint, shade, opacity, replace);
        return;
    case BlendMode::Add:
        CompositeSpan<BlendMode::Add>(out, cover, count, paint, shade, opacity, replace);
        return;
    case BlendMode::Multiply:
        CompositeSpan<BlendMode::Multiply>(out, cover, count, paint, shade, opacity, replace);
        return;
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

void Canvas::Stroke(const Path& path, float width, const Paint& paint) { Fill(path.Stroked(width), paint); }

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
