#include "content/art/paint/ToonStyle.h"

#include <algorithm>

namespace content::art {
namespace {

constexpr float kOutlineShare = 0.06f;
const Color kInk{0.07f, 0.05f, 0.09f, 1.0f};

glm::vec2 TowardLight(const ToonStyle& style)
{
    const float len = glm::length(style.light);
    return len > 1e-6f ? style.light / len : glm::vec2{0.0f, -1.0f};
}

// Takes the path's coverage out of the mask, row by row, without a second mask.
void SubtractPath(Mask& mask, const Path& path)
{
    RasterizeRows(path, FillRule::NonZero, mask.bounds(), [&](int y, int x, const float* cover, int count) {
        float* row = mask.Row(y) + (x - mask.bounds().x);
        for (int i = 0; i < count; ++i)
            row[i] *= 1.0f - cover[i];
    });
}

} // namespace

Color ToonShadow(const ToonStyle& style)
{
    return style.shadowColor.value_or(Darken(style.base, 0.3f));
}

Color ToonHighlight(const ToonStyle& style)
{
    return style.highlightColor.value_or(Lighten(style.base, 0.55f));
}

Color ToonOutline(const ToonStyle& style)
{
    // Ink with a little of the surface's own hue, so outlines read dark on every colour.
    return style.outlineColor.value_or(Mix(Darken(style.base, 0.82f), kInk, 0.5f));
}

float ToonOutlineWidth(const Shape& shape, const ToonStyle& style)
{
    return style.outlineWidth >= 0.0f ? style.outlineWidth
                                      : std::max(1.0f, kOutlineShare * shape.Thickness());
}

void DrawToon(Canvas& canvas, const Shape& shape, const ToonStyle& style)
{
    const glm::vec2 light = TowardLight(style);
    const float outline = ToonOutlineWidth(shape, style);
    const float thickness = shape.Thickness();
    const Path body = shape.ToPath();
    if (outline > 0.0f)
        canvas.Fill(shape.OutlinePath(outline), ToonOutline(style));
    const Mask bodyMask = canvas.MaskOf(body);
    canvas.FillMask(bodyMask, style.base);

    if (style.shadowDepth > 0.0f) {
        // What the shape would not cover if moved toward the light is the side facing away.
        Mask shadow = bodyMask;
        SubtractPath(shadow, body.Translated(light * (style.shadowDepth * thickness)));
        canvas.FillMask(shadow, ToonShadow(style));
    }
    if (style.highlight > 0.0f) {
        Mask shine;
        if (const std::optional<Path> spot = shape.Highlight(light)) {
            shine = canvas.MaskOf(*spot);
        } else {
            // A rim just inside the lit edge: the body moved a little away from the
            // light, less the body moved a little further.
            shine = canvas.MaskOf(body.Translated(-light * (0.07f * thickness)));
            SubtractPath(shine, body.Translated(-light * (0.16f * thickness)));
        }
        shine.Intersect(bodyMask);
        canvas.FillMask(shine, ToonHighlight(style), std::min(1.0f, style.highlight));
    }
}

} // namespace content::art
