#pragma once
// Draws shapes into a bitmap: fill a path with a paint, stroke it, give it a
// dark outline, a soft shadow or a glow. A canvas is a short-lived view of its
// bitmap (it keeps a reference), made where a picture is drawn:
//
//     Bitmap fist(64, 64);
//     Canvas canvas(fist);
//     canvas.FillOutlined(Path::RoundedRect({8, 8}, {48, 40}, 12), skin, outline, 3);

#include "content/art/paint/Bitmap.h"
#include "content/art/paint/Mask.h"
#include "content/art/paint/Paint.h"
#include "content/art/paint/Path.h"
#include "content/art/paint/Rasterizer.h"

namespace content::art {

class Canvas
{
public:
    explicit Canvas(Bitmap& target);

    Bitmap& target() const { return m_target; }
    // Drawing stays inside the clip (always inside the bitmap).
    void SetClip(const IRect& clip) { m_clip = clip.Intersect(m_target.bounds()); }
    void ResetClip() { m_clip = m_target.bounds(); }
    const IRect& clip() const { return m_clip; }
    void SetBlendMode(BlendMode mode) { m_mode = mode; }
    BlendMode blendMode() const { return m_mode; }

    // The path's coverage inside the clip, to combine before painting.
    Mask MaskOf(const Path& path, FillRule rule = FillRule::NonZero) const;
    void FillMask(const Mask& mask, const Paint& paint, float opacity = 1.0f);

    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    // The path's contours drawn with a round pen (open contours get round caps).
    void Stroke(const Path& path, float width, const Paint& paint);
    // The shape with a dark edge of `outlineWidth` all round it, outside the
    // shape: a round pen of twice that width along the edge, then the shape.
    void FillOutlined(const Path& path, const Paint& fill, const Color& outline, float outlineWidth);
    // A soft shadow of the shape: its edge fades over about 2 x `blur` pixels
    // each way (three box blurs of that radius).
    void SoftShadow(const Path& path, const Color& color, int blur);
    // Light added around and over the shape, fading over about 2 x `blur` pixels.
    void Glow(const Path& path, const Color& color, int blur, float strength = 1.0f);

private:
    void CompositeRow(int y, int x, const float* cover, int count, const Paint& paint, float opacity);

    Bitmap& m_target;
    IRect m_clip;
    std::vector<std::uint8_t> m_shade; // one row of a gradient: its ramp entries
    BlendMode m_mode = BlendMode::Normal;
};

} // namespace content::art
